#include "platform/sdl/Textures.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Quote.h"
#include "platform/sdl/ImageFile.h"

namespace eng {

namespace {

// A string not drawn for this many frames lets its texture go (changing counters, old scenes).
constexpr std::uint64_t kTextKeepFrames = 90;
// The same for sprite images, which cost more to load again.
constexpr std::uint64_t kSpriteKeepFrames = 600;
// Decoding threads at most: enough to hide the big backgrounds, few enough to keep memory low.
constexpr std::size_t kDecoders = 4;
// Atlas pages (kPageSize across, a quarter to a whole of it down), and the largest image (after
// shrinking) that goes on one; larger ones keep a texture.
constexpr int kPageSize = 1024;
constexpr int kAtlasMax = 384;
// Each image on a page is framed by copies of its edge pixels, so that filtering at its border never
// reaches a neighbour.
constexpr int kPad = 2;
// An image with a texture of its own streams into it in bands of about this many bytes (136 rows of a
// backdrop at 1200 x 800), its decoder at most kStreamAhead ahead of the texture. Bands this large are
// mapped apart by malloc (Desktop.cpp sets its threshold), so their memory goes back to the system
// when they are freed on the main thread rather than staying in the decoder's heap.
constexpr std::size_t kBandBytes = 1 << 20;
constexpr std::size_t kStreamAhead = 2 * kBandBytes;

SDL_Texture* upload(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (!t) return nullptr;
  // Sprites are drawn smaller than their 200 px per unit; nearest sampling would make them shimmer.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// Decoded pixels held at once, being made or waiting for the renderer: two views' worth at the
// detail shown (the backdrop and a little beside it, or two large parts), so that the decoders never
// run far ahead of the uploads. An image larger than that decodes alone.
std::size_t decodeBudget(float share) {
  const double side = 1920.0 * 1280.0 * static_cast<double>(share) * static_cast<double>(share);
  return std::max<std::size_t>(2 * static_cast<std::size_t>(side) * 4, 1 << 20);
}

// `s` in the middle of a surface kPad pixels larger on each side, the border filled with its edges.
SDL_Surface* extrude(SDL_Surface* s) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w + 2 * kPad, s->h + 2 * kPad, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  auto copy = [&](SDL_Rect from, SDL_Rect to) { SDL_BlitScaled(s, &from, out, &to); };
  const int w = s->w, h = s->h, p = kPad;
  copy({0, 0, w, h}, {p, p, w, h});
  copy({0, 0, w, 1}, {p, 0, w, p});              // top
  copy({0, h - 1, w, 1}, {p, p + h, w, p});      // bottom
  copy({0, 0, 1, h}, {0, p, p, h});              // left
  copy({w - 1, 0, 1, h}, {p + w, p, p, h});      // right
  copy({0, 0, 1, 1}, {0, 0, p, p});              // corners
  copy({w - 1, 0, 1, 1}, {p + w, 0, p, p});
  copy({0, h - 1, 1, 1}, {0, p + h, p, p});
  copy({w - 1, h - 1, 1, 1}, {p + w, p + h, p, p});
  return out;
}

// Pure work on files and surfaces, safe on any thread. With a sink, an image for a texture of its own
// goes to it in bands.
Textures::Decoded decode(const std::string& file, float share, float opaqueShare, bool checked,
                         BandSink* sink = nullptr) {
  Textures::Decoded d;
  ImageFile f = sink ? loadImage(file, share, opaqueShare, checked, *sink, kBandBytes)
                     : loadImage(file, share, opaqueShare, checked);
  d.width = f.width;
  d.height = f.height;
  d.opaque = f.opaque;
  d.error = std::move(f.error);
  SDL_Surface* s = f.surface;
  if (!s) return d;
  if (s->w <= kAtlasMax && s->h <= kAtlasMax)
    if (SDL_Surface* framed = extrude(s)) {
      SDL_FreeSurface(s);
      s = framed;
      d.padded = true;
    }
  d.surface = s;
  return d;
}

std::uint64_t freshGeneration() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

// Images to decode, in the order asked for, and those decoded, until the main thread takes them. A
// decoder takes the next image only while the pixels held (being made, or made and not yet taken) leave
// room for it. They are taken in the order asked for too, which is the order they are drawn in: the
// backdrop, asked for first, becomes a texture before the rest, while few other textures exist yet,
// rather than last, on top of all of them. An image that gets a texture of its own streams: its rows
// wait in bands, and once the renderer is there its decoder stays at most kStreamAhead ahead of the
// texture, so the image is never held whole.
struct Textures::Decoding {
  struct Job {
    std::string path, file;
    float share, opaqueShare;
    bool checked;  // read whole and found sound by the engine's resources already
    std::size_t bytes;
    bool streams = false;  // large enough for a texture of its own, and read row by row
    std::uint64_t ticket = 0;
  };
  struct Done {
    std::string path;
    Decoded decoded;       // once finished; the header (size, opaque, made) from the first band
    std::size_t bytes = 0;  // held against the bound until it is taken whole
    std::vector<Band> bands;  // streamed rows not yet taken
    std::size_t bandBytes = 0;
    bool streamed = false;  // its rows come in bands
    bool finished = false;
    bool stopped = false;   // given up halfway (no longer wanted): neither made nor a failure
  };
  std::mutex mutex;
  std::condition_variable changed;  // a job, room, a band, a result or a stop
  std::deque<Job> jobs;
  std::map<std::uint64_t, Done> done;  // by ticket
  std::unordered_set<std::string> unwanted;  // no longer shown before they were made: skipped
  std::uint64_t nextTicket = 0, nextTaken = 0;
  std::size_t held = 0, peak = 0, budget = 1 << 20;
  std::size_t running = 0;  // decoding threads
  bool stop = false;
  bool live = false;  // the renderer takes bands as they come

  // What a job holds against the bound while it runs: its pixels. A streaming one holds far less, but
  // letting more decoders run beside it cost more at the start's peak (each decoder's own rows and
  // heap) than its bands saved.
  std::size_t reserve(const Job& j) const { return std::min(j.bytes, budget); }
  bool roomFor(const Job& j) const { return held == 0 || held + reserve(j) <= budget; }
  // The next image due has something to take: bands, or its end.
  bool nextReady() const {
    if (done.empty() || done.begin()->first != nextTaken) return false;
    const Done& d = done.begin()->second;
    return d.finished || !d.bands.empty();
  }

  // Rows of one job's image, handed over a band at a time.
  struct Sink final : BandSink {
    Decoding& q;
    const Job& job;
    std::size_t reserved;
    bool gaveUp = false;  // stopped halfway
    Sink(Decoding& d, const Job& j, std::size_t r) : q(d), job(j), reserved(r) {}
    bool start(int fileW, int fileH, bool opaque, SDL_Point made) override {
      if (!job.streams || (made.x <= kAtlasMax && made.y <= kAtlasMax)) return false;  // for a page, whole
      std::lock_guard lock(q.mutex);
      // Before the renderer exists nothing could take the bands: whole, in one piece, as it waits.
      if (!q.live) return false;
      Done& d = q.done[job.ticket];
      d.path = job.path;
      d.streamed = true;
      d.decoded.width = fileW;
      d.decoded.height = fileH;
      d.decoded.opaque = opaque;
      d.decoded.made = made;
      return true;
    }
    SDL_Surface* take(SDL_Surface* band, int y, int rows) override {
      const std::size_t bytes = static_cast<std::size_t>(band->pitch) * static_cast<std::size_t>(band->h);
      SDL_Surface* next = SDL_CreateRGBSurfaceWithFormat(0, band->w, band->h, 32, SDL_PIXELFORMAT_RGBA32);
      std::unique_lock lock(q.mutex);
      Done& d = q.done[job.ticket];
      d.bands.push_back({band, y, rows});
      d.bandBytes += bytes;
      q.changed.notify_all();
      // A few bands ahead of the texture at most.
      q.changed.wait(lock, [&] {
        return q.stop || q.unwanted.count(job.path) || d.bandBytes == 0 || d.bandBytes + bytes <= std::min(reserved, kStreamAhead);
      });
      if (next && !q.stop && !q.unwanted.count(job.path)) return next;
      if (next) SDL_FreeSurface(next);
      gaveUp = true;
      return nullptr;
    }
  };

  void work() {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return stop || jobs.empty() || roomFor(jobs.front()); });
      if (stop || jobs.empty()) break;
      Job job = std::move(jobs.front());
      jobs.pop_front();
      if (unwanted.count(job.path)) {
        // Skipped, not failed: if the image is wanted again before this is taken, the fresh job
        // queued for it brings it, and this empty result must not stand in for it.
        Done& d = done[job.ticket];
        d.path = std::move(job.path);
        d.finished = true;
        d.stopped = true;
        changed.notify_all();
        continue;
      }
      const std::size_t bytes = reserve(job);
      held += bytes;
      peak = std::max(peak, held);
      lock.unlock();
      Sink sink(*this, job, bytes);
      Decoded d = decode(job.file, job.share, job.opaqueShare, job.checked, &sink);
      lock.lock();
      if (stop) {
        if (d.surface) SDL_FreeSurface(d.surface);
        held -= bytes;
        break;
      }
      Done& out = done[job.ticket];
      out.path = std::move(job.path);
      out.bytes = bytes;
      out.finished = true;
      if (out.streamed) {
        out.stopped = sink.gaveUp;
        out.decoded.error = std::move(d.error);
      } else {
        out.decoded = std::move(d);
      }
      changed.notify_all();
    }
    --running;
    changed.notify_all();
  }
};

Textures::Textures(Engine& engine)
    : engine_(engine),
      decoding_(std::make_shared<Decoding>()),
      spriteGeneration_(freshGeneration()),
      textGeneration_(freshGeneration()) {}

Textures::~Textures() {
  dropPending();
  dropSprites();
  for (auto& [key, image] : texts_) SDL_DestroyTexture(image.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

void Textures::dropPending() {
  Decoding& q = *decoding_;
  {
    std::lock_guard lock(q.mutex);
    q.stop = true;
    q.jobs.clear();
  }
  q.changed.notify_all();
  workers_.clear();  // each waits for its thread
  std::lock_guard lock(q.mutex);
  for (auto& [ticket, d] : q.done) {
    if (d.decoded.surface) SDL_FreeSurface(d.decoded.surface);
    for (Band& b : d.bands) SDL_FreeSurface(b.pixels);
  }
  q.done.clear();
  dropStreamed();
  q.unwanted.clear();
  q.nextTaken = q.nextTicket;
  q.held = 0;
  q.stop = false;
  pending_.clear();
}

std::size_t Textures::peakDecodedBytes() const {
  std::lock_guard lock(decoding_->mutex);
  return decoding_->peak;
}

void Textures::keepPendingOnly(const std::vector<std::string>& wanted) {
  if (pending_.empty()) return;
  std::vector<std::string> stale;
  for (const auto& [path, pending] : pending_)
    if (std::find(wanted.begin(), wanted.end(), path) == wanted.end()) stale.push_back(path);
  if (stale.empty()) return;
  std::lock_guard lock(decoding_->mutex);
  for (std::string& path : stale) {
    pending_.erase(path);
    decoding_->unwanted.insert(std::move(path));
  }
}

void Textures::uploadReady() {
  Decoding& q = *decoding_;
  for (;;) {
    Decoding::Done d;  // the next image's bands so far, and the image itself once it is finished
    {
      std::lock_guard lock(q.mutex);
      if (!q.nextReady()) break;
      Decoding::Done& next = q.done.begin()->second;
      if (next.finished) {
        d = std::move(next);
        q.done.erase(q.done.begin());
        ++q.nextTaken;
      } else {
        d.path = next.path;
        d.decoded.made = next.decoded.made;
        d.bands = std::move(next.bands);
        next.bands.clear();
        next.bandBytes = 0;  // they are ours now, gone in a moment: room for the decoder's next
      }
    }
    q.changed.notify_all();
    if (d.streamed || !d.bands.empty()) fillStreamed(d.path, d.decoded.made, d.bands);
    if (!d.finished) continue;
    if (d.streamed && d.path == streamingPath_) {
      d.decoded.texture = streaming_;  // every band is in: it is whole
      streaming_ = nullptr;
      streamingPath_.clear();
    }
    if (d.decoded.texture && !d.decoded.error.empty()) {
      // broken halfway: the rows it has are no picture
      SDL_DestroyTexture(d.decoded.texture);
      d.decoded.texture = nullptr;
    }
    if (d.streamed && !d.decoded.texture && d.decoded.error.empty()) d.decoded.error = SDL_GetError();
    if (d.stopped) {
      // given up because no longer wanted: if it is wanted again meanwhile, a fresh decode brings it
      if (d.decoded.texture) SDL_DestroyTexture(d.decoded.texture);
    } else if (pending_.erase(d.path)) {
      store(d.path, std::move(d.decoded));
    } else {
      if (d.decoded.surface) SDL_FreeSurface(d.decoded.surface);
      if (d.decoded.texture) SDL_DestroyTexture(d.decoded.texture);
    }
    {
      std::lock_guard lock(q.mutex);
      q.held -= d.bytes;  // its pixels are gone: room for the next one
    }
    q.changed.notify_all();
  }
}

void Textures::fillStreamed(const std::string& path, SDL_Point made, std::vector<Band>& bands) {
  if (streamingPath_ != path) dropStreamed();
  const bool wanted = pending_.count(path) > 0 && renderer_;
  if (wanted && !streaming_ && !bands.empty()) {
    streaming_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, made.x, made.y);
    if (streaming_) {
      SDL_SetTextureScaleMode(streaming_, SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(streaming_, SDL_BLENDMODE_BLEND);
      streamingPath_ = path;
    }
  }
  for (Band& b : bands) {
    if (wanted && streaming_) {
      const SDL_Rect rows{0, b.y, b.pixels->w, b.rows};
      SDL_UpdateTexture(streaming_, &rows, b.pixels->pixels, b.pixels->pitch);
      ++writes_;
    }
    SDL_FreeSurface(b.pixels);
  }
  bands.clear();
  if (!wanted) dropStreamed();
}

void Textures::dropStreamed() {
  if (streaming_) SDL_DestroyTexture(streaming_);
  streaming_ = nullptr;
  streamingPath_.clear();
}

void Textures::setRenderer(SDL_Renderer* renderer) {
  renderer_ = renderer;
  {
    std::lock_guard lock(decoding_->mutex);
    decoding_->live = renderer != nullptr;
  }
  decoding_->changed.notify_all();
}

void Textures::prefetch(const std::vector<std::string>& paths) {
#ifdef __EMSCRIPTEN__
  // The page has one thread: each image decodes when it is first drawn (behind the loading screen).
  (void)paths;
  return;
#endif
  std::erase_if(workers_, [](std::future<void>& w) {
    return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  const float share = detail_ > 0 ? detail_ : 1.f;
  const float opaqueShare = fitted_ > 0 ? fitted_ : share;
  std::vector<Decoding::Job> jobs;
  for (const std::string& p : paths) {
    if (p.empty() || sprites_.count(p) || pending_.count(p)) continue;
    Decoding::Job job{p, engine_.resources().spriteFile(p).string(), share, opaqueShare,
                      engine_.resources().spriteChecked(p), 0};
    // One look at the header: the pixels it will hold, and its place on an atlas page.
    const ImagePlan plan = planImage(job.file, share);
    const SDL_Point size = plan.size;
    job.bytes = plan.bytes;
    job.streams = plan.streams && (size.x > kAtlasMax || size.y > kAtlasMax);
    Pending& pending = pending_[p];
    if (size.x > 0 && size.x <= kAtlasMax && size.y <= kAtlasMax) pending.onPage = {size.x + 2 * kPad, size.y + 2 * kPad};
    jobs.push_back(std::move(job));
  }
  if (jobs.empty()) return;
  Decoding& q = *decoding_;
  std::size_t start = 0;
  {
    std::lock_guard lock(q.mutex);
    q.budget = decodeBudget(share);
    for (auto& j : jobs) {
      q.unwanted.erase(j.path);
      j.ticket = q.nextTicket++;
      q.jobs.push_back(std::move(j));
    }
    start = std::min(kDecoders - std::min(kDecoders, q.running), q.jobs.size());
    q.running += start;
  }
  q.changed.notify_all();
  for (std::size_t i = 0; i < start; ++i)
    workers_.push_back(std::async(std::launch::async, [d = decoding_] {
      d->work();
      SDL_TLSCleanup();  // SDL's per-thread error text; SDL frees it only on threads it made itself
    }));
}

const Image* Textures::sprite(const std::string& path, bool wait) {
  if (path.empty()) return nullptr;
  const Image* image = entry(path, wait);
  return image && image->texture ? image : nullptr;
}

Image* Textures::entry(const std::string& path, bool wait) {
  auto it = sprites_.find(path);
  if (it == sprites_.end()) {
    if (pending_.count(path)) uploadReady();
    if (!wait && !pending_.count(path) && !sprites_.count(path)) {
      prefetch({path});
      uploadReady();
    }
    it = sprites_.find(path);
  }
  if (it == sprites_.end() && pending_.count(path)) {
    if (!wait) return nullptr;
    // The frame needs it: take what the decoders finish meanwhile, so that they never wait on us.
    Decoding& q = *decoding_;
    while (pending_.count(path)) {
      {
        std::unique_lock lock(q.mutex);
        q.changed.wait(lock, [&] { return q.nextReady() || (q.running == 0 && q.jobs.empty()); });
        if (!q.nextReady()) break;  // nothing left that could bring it (dropped meanwhile)
      }
      uploadReady();
    }
    pending_.erase(path);
    it = sprites_.find(path);
  }
  if (it == sprites_.end()) {
    // Where nothing decodes ahead (the browser), it decodes now.
    hidden_.erase(path);
    const float share = detail_ > 0 ? detail_ : 1.f;
    return store(path, decode(engine_.resources().spriteFile(path).string(), share, fitted_ > 0 ? fitted_ : share,
                              engine_.resources().spriteChecked(path)));
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

Image* Textures::store(const std::string& path, Decoded d) {
  hidden_.erase(path);
  ++writes_;
  Image image;
  if (d.texture) {  // streamed into it
    image.texture = d.texture;
    image.opaque = d.opaque;
    image.texelsW = d.made.x;
    image.texelsH = d.made.y;
  } else if (d.surface && renderer_) {
    if (d.padded) {
      image = place(d.surface);
    } else {
      image.texture = upload(renderer_, d.surface);
      image.opaque = d.opaque;
      image.texelsW = d.surface->w;
      image.texelsH = d.surface->h;
    }
    if (!image.texture) d.error = SDL_GetError();
  }
  if (d.surface) SDL_FreeSurface(d.surface);
  image.width = d.width;
  image.height = d.height;
  if (!image.texture) engine_.log().warning("cannot draw sprite \"" + path + "\": " + d.error);
  image.lastUsed = frame_;
  auto it = sprites_.insert_or_assign(path, image).first;
  spriteGeneration_ = freshGeneration();
  return &it->second;
}

void Textures::hold(DrawHandle& h, std::string_view key, Image* entry) {
  if (h.key != key) {
    h.key.assign(key);
    h.width = h.height = -1;
  }
  h.entry = entry;
  h.generation = spriteGeneration_;
  h.noted = false;
}

const Image* Textures::sprite(DrawHandle& h, std::string_view key, const std::string& path, bool wait) {
  Image* image = held(h, key);
  if (!image) {
    if (path.empty()) return nullptr;
    image = entry(path, wait);
    if (!image) return nullptr;  // still decoding
    hold(h, key, image);
  }
  image->lastUsed = frame_;
  return image->texture ? image : nullptr;
}

const Image* Textures::shown(DrawHandle& h, const std::string& path) {
  return sprite(h, path, path, held(h, path) || !appearing(path));
}

void Textures::hidden(DrawHandle& h, const std::string& path) {
  if (Image* image = held(h, path)) {
    image->lastUsed = frame_;
    return;
  }
  if (path.empty() || (h.noted && h.generation == spriteGeneration_ && h.key == path)) return;
  hidden(path);
  if (auto it = sprites_.find(path); it != sprites_.end()) {
    hold(h, path, &it->second);
  } else if (!pending_.count(path)) {  // noted as hidden: nothing changes for it until the cache does
    hold(h, path, nullptr);
    h.noted = true;
  }
}

SDL_Point Textures::fileSize(DrawHandle& h, const std::string& path) {
  if (h.key == path && h.width > 0 && h.height > 0) return {h.width, h.height};
  const SDL_Point size = fileSize(path);
  if (h.key != path) {
    h.key = path;
    h.entry = nullptr;
    h.generation = 0;
    h.noted = false;
  }
  h.width = size.x;  // an unknown size (0) is asked for again: the file may yet arrive
  h.height = size.y;
  return size;
}

void Textures::hidden(const std::string& path) {
  if (path.empty()) return;
  if (auto it = sprites_.find(path); it != sprites_.end()) {
    it->second.lastUsed = frame_;
    return;
  }
  if (!pending_.count(path)) hidden_.insert(path);
}

SDL_Point Textures::fileSize(const std::string& path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return {it->second.width, it->second.height};
  auto [it, fresh] = fileSizes_.try_emplace(path);
  if (fresh) it->second = shrunkSize(engine_.resources().spriteFile(path).string(), 1.f);
  return it->second;
}

Image Textures::place(SDL_Surface* padded) {
  const int w = padded->w, h = padded->h;
  std::size_t at = pages_.size();
  for (std::size_t i = 0; i < pages_.size() && at == pages_.size(); ++i) {
    Page& p = pages_[i];
    if (!p.texture) continue;
    if (p.x + w > kPageSize) {  // the open shelf is full: start the next one
      if (p.shelfY + p.shelfHeight + h > p.height) continue;
      p.shelfY += p.shelfHeight;
      p.x = p.shelfHeight = 0;
    }
    if (p.shelfY + h <= p.height) at = i;
  }
  if (at == pages_.size()) {
    Page fresh;
    fresh.height = pageHeightFor(w, h);
    fresh.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, fresh.height);
    if (!fresh.texture) return {};
#ifdef __EMSCRIPTEN__
    // WebGL wants a texture's first upload whole: before a part of a never-written texture is
    // uploaded, the browser clears it itself (Firefox says so in its console). So at once.
    const int kStrip = fresh.height;
#else
    // Cleared a strip at a time: a whole page of zeros would be a 4 MB buffer for a moment.
    constexpr int kStrip = 64;
#endif
    const std::vector<Uint32> clear(static_cast<std::size_t>(kPageSize) * kStrip, 0);
    for (int y = 0; y < fresh.height; y += kStrip) {
      const SDL_Rect strip{0, y, kPageSize, std::min(kStrip, fresh.height - y)};
      SDL_UpdateTexture(fresh.texture, &strip, clear.data(), kPageSize * 4);
    }
    SDL_SetTextureScaleMode(fresh.texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(fresh.texture, SDL_BLENDMODE_BLEND);
    at = 0;
    while (at < pages_.size() && pages_[at].texture) ++at;  // reuse a freed slot
    if (at == pages_.size()) pages_.emplace_back();
    pages_[at] = fresh;
  }
  Page& p = pages_[at];
  const SDL_Rect where{p.x, p.shelfY, w, h};
  if (SDL_UpdateTexture(p.texture, &where, padded->pixels, padded->pitch) != 0) return {};
  p.x += w;
  p.shelfHeight = std::max(p.shelfHeight, h);
  ++p.users;
  Image image;
  image.texture = p.texture;
  image.page = static_cast<int>(at);
  const float across = static_cast<float>(kPageSize), down = static_cast<float>(p.height);
  image.uv = {static_cast<float>(where.x + kPad) / across, static_cast<float>(where.y + kPad) / down,
              static_cast<float>(w - 2 * kPad) / across, static_cast<float>(h - 2 * kPad) / down};
  return image;
}

// A new page is as tall as the image that opens it and the small images still decoding need, packed
// as place() packs them (a scene's icons and buttons arrive together), from a quarter page up to a
// whole one: a page is a texture of its full size in the driver, however little of it is used.
int Textures::pageHeightFor(int w, int h) const {
  int x = w, shelfY = 0, shelfHeight = h;
  for (const auto& [path, pending] : pending_) {
    const SDL_Point s = pending.onPage;
    if (s.x <= 0) continue;
    if (x + s.x > kPageSize) shelfY += shelfHeight, x = shelfHeight = 0;
    x += s.x;
    shelfHeight = std::max(shelfHeight, s.y);
  }
  constexpr int kStep = kPageSize / 16;
  return std::clamp((shelfY + shelfHeight + kStep - 1) / kStep * kStep, kPageSize / 4, kPageSize);
}

void Textures::release(const Image& image) {
  if (!image.texture) return;
  if (image.page < 0) {
    SDL_DestroyTexture(image.texture);
    return;
  }
  // Space on a page is not reused piecemeal; the page goes when its last image does.
  Page& p = pages_[static_cast<std::size_t>(image.page)];
  if (--p.users == 0) {
    SDL_DestroyTexture(p.texture);
    p = {};
  }
}

void Textures::dropSprites() {
  for (auto& [path, image] : sprites_) release(image);
  sprites_.clear();
  spriteGeneration_ = freshGeneration();
}

std::size_t Textures::pageCount() const {
  std::size_t n = 0;
  for (const Page& p : pages_) n += p.texture != nullptr;
  return n;
}

std::size_t Textures::spriteCount() const {
  std::size_t n = 0;
  for (const auto& [path, image] : sprites_) n += image.texture != nullptr;
  return n;
}

void Textures::showAt(float share) {
  // Steps of an eighth, so that small window changes do not reload anything.
  const float wanted = std::clamp(std::ceil(share * 8.f - 1e-3f) / 8.f, 0.125f, 1.f);
  if (wanted <= detail_) return;
  const bool first = detail_ == 0;
  detail_ = wanted;
  fitted_ = std::min(share, 1.f);
  if (first) return;  // images decoded before the first frame already used this guess
  dropPending();
  dropSprites();
}

namespace {

std::filesystem::path fontFile(Engine& engine, bool bold) {
  return engine.resources().root() / "fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

}  // namespace

std::string Textures::fontProblem() {
  for (const bool bold : {false, true}) {
    const auto file = fontFile(engine_, bold);
    std::string why;
    std::FILE* in = openRegularFile(file, filecap::kFont, why);
    if (!in && why == kNoSuchFile) continue;  // no text, as before: said when text is first drawn
    if (!in) return file.string() + ": " + why;
    TTF_Font* f = TTF_OpenFontRW(SDL_RWFromFP(in, SDL_TRUE), 1, 16);
    if (!f) return file.string() + ": not a font (" + shortened(TTF_GetError()) + ")";
    TTF_CloseFont(f);
  }
  return "";
}

TTF_Font* Textures::font(int pixels, bool bold) {
  const auto key = std::make_pair(pixels, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const auto file = fontFile(engine_, bold);
  // Through the same checks as every file the game reads (a regular file, within its cap).
  std::string why;
  std::FILE* in = openRegularFile(file, filecap::kFont, why);
  TTF_Font* f = in ? TTF_OpenFontRW(SDL_RWFromFP(in, SDL_TRUE), 1, pixels) : nullptr;
  if (!f && !fontMissingSaid_) {
    fontMissingSaid_ = true;
    engine_.log().warning("cannot open the font " + file.string() + ": " + (in ? TTF_GetError() : why));
  }
  fonts_[key] = f;
  return f;
}

const Image* Textures::text(const std::string& s, int pixels, bool bold, int wrapPixels, TextAlign align) {
  if (s.empty() || pixels <= 0 || !renderer_) return nullptr;
  TextKey key{s, pixels, bold, wrapPixels, static_cast<int>(align)};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* f = font(pixels, bold);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    // White glyphs: the text colour comes from the vertex colour, so one texture serves every tint.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapPixels));
    if (!surface) return nullptr;
    Image image{upload(renderer_, surface), surface->w, surface->h};
    ++writes_;
    SDL_FreeSurface(surface);
    if (!image.texture) return nullptr;
    it = texts_.emplace(std::move(key), image).first;
    textGeneration_ = freshGeneration();
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

const Image* Textures::text(DrawHandle& h, const std::string& s, int pixels, bool bold, int wrapPixels,
                            TextAlign align) {
  const int form = wrapPixels * 8 + (bold ? 4 : 0) + static_cast<int>(align);
  if (h.entry && h.generation == textGeneration_ && h.size == pixels && h.form == form && h.key == s) {
    auto* image = static_cast<Image*>(h.entry);
    image->lastUsed = frame_;
    return image;
  }
  const Image* image = text(s, pixels, bold, wrapPixels, align);
  if (!image) return nullptr;
  h.key = s;
  h.size = pixels;
  h.form = form;
  h.entry = const_cast<Image*>(image);  // an entry of texts_, which this class owns
  h.generation = textGeneration_;
  return image;
}

void Textures::endFrame() {
  ++frame_;
  if (frame_ % 30 != 0) return;
  if (std::erase_if(texts_, [&](auto& entry) {
        if (frame_ - entry.second.lastUsed < kTextKeepFrames) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
      }))
    textGeneration_ = freshGeneration();
  if (std::erase_if(sprites_, [&](auto& entry) {
        // A missing file stays remembered: it is said once and not looked for every frame.
        if (!entry.second.texture || frame_ - entry.second.lastUsed < kSpriteKeepFrames) return false;
        release(entry.second);
        return true;
      }))
    spriteGeneration_ = freshGeneration();
}

}  // namespace eng
