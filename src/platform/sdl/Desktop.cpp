// The desktop back end: one SDL window, the game's view whole in it and the picture filling the window
// around it, sound
// through our mixer on SDL's audio device, mouse and first finger as the one pointer.
#include "platform/sdl/Desktop.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef REPAIRSHOP_HAS_LIBPNG
#include <SDL_image.h>
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/sdl/ImageFile.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/Textures.h"

namespace eng {

namespace {

// The outline colour of the art: the bars beyond the widest or tallest picture, and whatever no sprite
// covers.
constexpr SDL_Color kBars{0x2B, 0x2D, 0x42, 0xFF};
// A frame never stands for more than this (a dragged window or a debugger stop would else jump).
constexpr double kMaxFrameSeconds = 0.25;

// The browser build decodes images through SDL_image; the desktop's decoder is libpng's alone, so the
// window loads no other image library.
void imagesUp() {
#ifndef REPAIRSHOP_HAS_LIBPNG
  IMG_Init(IMG_INIT_PNG);
#endif
}
void imagesDown() {
#ifndef REPAIRSHOP_HAS_LIBPNG
  IMG_Quit();
#endif
}

using Clock = std::chrono::steady_clock;
constexpr Clock::duration kFramePeriod =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
// A present that blocks this long waited for the display: vsync paces the loop, the sleep stands back.
constexpr auto kVsyncWait = std::chrono::milliseconds(4);
#ifndef __EMSCRIPTEN__
// While the game is away the loop waits this long for the window's next event between frames, which
// stand still and cost next to nothing. (The page runs no frames while it is hidden.)
constexpr int kAwayWaitMs = 100;
#endif

// Where the game's view and the picture around it lie in a target of `out` pixels. The view is the
// largest rectangle of the camera's aspect that fits, centred: the safe area, shown whole. The picture
// fills the target around it, up to the widest and tallest shapes the backdrops are drawn for.
struct Fit {
  SDL_Rect view, picture;
};

Fit fitView(SDL_Point out, float aspect) {
  if (!(aspect > 0)) aspect = 1.5f;
  auto centred = [&](float w, float h) {
    const int iw = std::clamp(static_cast<int>(std::lround(w)), 1, out.x);
    const int ih = std::clamp(static_cast<int>(std::lround(h)), 1, out.y);
    return SDL_Rect{(out.x - iw) / 2, (out.y - ih) / 2, iw, ih};
  };
  const float ow = static_cast<float>(out.x), oh = static_cast<float>(out.y);
  if (ow > oh * aspect) {
    return {centred(oh * aspect, oh), centred(std::min(ow, oh * std::max(aspect, kWidestAspect)), oh)};
  }
  return {centred(ow, ow / aspect), centred(ow, std::min(oh, ow / std::min(aspect, kTallestAspect)))};
}

class DesktopBackend;
#ifdef __EMSCRIPTEN__
DesktopBackend* pageBackend = nullptr;  // the page's one window, for its visibility events
#endif

class DesktopBackend final : public Backend {
 public:
  DesktopBackend(Engine& engine, SDL_Window* window, SDL_Renderer* renderer, std::unique_ptr<Textures> textures,
                 bool paced)
      : engine_(engine),
        window_(window),
        renderer_(renderer),
        textures_(std::move(textures)),
        painter_(std::make_unique<Painter>(renderer, *textures_)),
        paced_(paced) {
    textures_->setRenderer(renderer);
    audio_ = std::make_unique<MixerAudio>(engine);
    engine.setAudioOutput(audio_.get());
    engine.services().vibrator = [this](int ms) { vibrate(ms); };
    // Sources that started while no device listened (the first scene woke before the window opened).
    for (GameObject* o : engine.allObjects())
      for (AudioSource* s : o->getComponents<AudioSource>())
        if (s->isPlaying() && s->isActiveAndEnabled()) audio_->play(*s);
    layout();
#ifdef __EMSCRIPTEN__
    // The page tells at once when it is hidden: no frame runs then to find out, and the sound would
    // else play on in a hidden tab.
    pageBackend = this;
    EM_ASM({
      const tell = function() { Module._repairshop_page_hidden(document.hidden ? 1 : 0); };
      document.addEventListener('visibilitychange', tell);
      if (document.hidden) tell();
    });
#endif
  }

  ~DesktopBackend() override {
#ifdef __EMSCRIPTEN__
    pageBackend = nullptr;
#endif
    engine_.services().vibrator = nullptr;
    if (haptic_) {
      SDL_HapticClose(haptic_);
      SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    audio_.reset();
    painter_.reset();
    textures_.reset();  // they belong to the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    TTF_Quit();
    imagesDown();
    SDL_Quit();
  }

  bool pollInput(Engine& engine) override {
    bool quit = false, back = false, wentDown = false;
#ifndef __EMSCRIPTEN__
    if (engine.away()) SDL_WaitEventTimeout(nullptr, kAwayWaitMs);
#endif
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      switch (ev.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_WINDOWEVENT: windowEvent(ev.window.event); break;
        // A phone's lock or home button.
        case SDL_APP_WILLENTERBACKGROUND: setAway(Away::Background, true); break;
        case SDL_APP_DIDENTERFOREGROUND: setAway(Away::Background, false); break;
        case SDL_KEYDOWN:
          if (!ev.key.repeat && (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK)) back = true;
          break;
        case SDL_MOUSEMOTION:
          if (ev.motion.which != SDL_TOUCH_MOUSEID) pointer_ = windowPoint(ev.motion.x, ev.motion.y);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          // Touches arrive as finger events; their mouse copies would count twice.
          if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
          pointer_ = windowPoint(ev.button.x, ev.button.y);
          mouseHeld_ = ev.type == SDL_MOUSEBUTTONDOWN;
          wentDown |= mouseHeld_;
          break;
        case SDL_FINGERDOWN:
          if (fingerHeld_) break;  // the first finger is the pointer; the others are ignored
          fingerHeld_ = true;
          finger_ = ev.tfinger.fingerId;
          pointer_ = fingerPoint(ev.tfinger.x, ev.tfinger.y);
          wentDown = true;
          break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
          if (!fingerHeld_ || ev.tfinger.fingerId != finger_) break;
          pointer_ = fingerPoint(ev.tfinger.x, ev.tfinger.y);
          if (ev.type == SDL_FINGERUP) fingerHeld_ = false;
          break;
        default: break;
      }
    }
    if (quit) return false;
#ifdef __EMSCRIPTEN__
    followPage();
#endif
    layout();
    Input& in = engine.input();
    // A press and its release inside one frame still make a tap: held now, released next frame.
    const bool held = mouseHeld_ || fingerHeld_ || wentDown;
    in.setPointer(viewPoint(pointer_), held);
    in.setBack(false);
    if (back) in.setBack(true);
    if (in.cursorVisible != cursorShown_) {
      cursorShown_ = in.cursorVisible;
      SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
    }
    return true;
  }

  float frameSeconds() override {
    const Uint64 now = SDL_GetPerformanceCounter();
    double s = 1.0 / 60;  // the first frame has nothing before it to measure
    // Nor does the first after the game was away: the time it was gone never reaches the game.
    if (lastTick_ && !resumed_) s = static_cast<double>(now - lastTick_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastTick_ = now;
    resumed_ = false;
    return static_cast<float>(std::clamp(s, 0.0, kMaxFrameSeconds));
  }

  // A frame that would draw the picture already on screen (nothing moved, nothing arrived) is not
  // drawn: the window keeps its picture, and a still screen costs next to nothing.
  void present(Engine& engine) override {
    layout();
    const bool changed = painter_->prepare(engine, view_, picture_);
    if (!changed && !redraw_ && output_.x == drawnOutput_.x && output_.y == drawnOutput_.y) {
      if (paced_) pace(Clock::duration::zero());
      return;
    }
    ++picturesDrawn_;
    redraw_ = false;
    drawnOutput_ = output_;
    clear();
    painter_->submit();
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Clock::time_point before = Clock::now();
    SDL_RenderPresent(renderer_);
    if (paced_) pace(Clock::now() - before);
  }

  long picturesDrawn() const override { return picturesDrawn_; }

  // The engine has not moved since the last present, so drawing it again into an offscreen target gives
  // that frame, readable on every renderer (a presented back buffer is not).
  bool screenshot(Engine& engine, const std::filesystem::path& file) override {
    layout();
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, output_.x, output_.y);
    if (target) SDL_SetRenderTarget(renderer_, target);
    render(engine);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, output_.x, output_.y, 24, SDL_PIXELFORMAT_RGB24);
    const bool read =
        shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
    if (target) {
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_DestroyTexture(target);
    }
    std::string why = read ? "" : SDL_GetError();
    const bool saved = read && savePng(shot, file.string(), why);
    if (!saved) engine.log().error("cannot write the screenshot " + file.string() + ": " + why);
    redraw_ = true;  // the window's next picture is drawn, whatever the one drawn aside
    if (shot) SDL_FreeSurface(shot);
    return saved;
  }

 public:
  // Why the game is away: each reason holds it away until it is over.
  enum Away : unsigned { Minimised = 1, Unfocused = 2, Background = 4, PageHidden = 8 };

  void setAway(Away why, bool on) {
    awayFor_ = on ? awayFor_ | why : awayFor_ & ~static_cast<unsigned>(why);
    const bool away = awayFor_ != 0;
    if (away == engine_.away()) return;
    engine_.setAway(away);
    if (!away) resumed_ = true;
  }

 private:
  // The browser's vibration call where the page has one; on the desktop the first haptic device that
  // can rumble (a game pad), looked for on the first pulse. Without either a pulse does nothing.
  void vibrate(int ms) {
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, ms);
#else
    if (!hapticLooked_) {
      hapticLooked_ = true;
      if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
          SDL_Haptic* h = SDL_HapticOpen(i);
          if (h && SDL_HapticRumbleInit(h) == 0) haptic_ = h;
          else if (h) SDL_HapticClose(h);
        }
        if (!haptic_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
      }
    }
    if (haptic_) SDL_HapticRumblePlay(haptic_, 0.75f, static_cast<Uint32>(ms));
#endif
  }

  void windowEvent(Uint8 what) {
    redraw_ = true;  // shown, exposed, resized: what the window holds is not known
    switch (what) {
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: setAway(Away::Minimised, true); break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN: setAway(Away::Minimised, false); break;
#ifndef __EMSCRIPTEN__
      // A desktop window that loses the keyboard to another one; in a browser the page's visibility
      // says it all, and a click beside the canvas must not pause the game.
      case SDL_WINDOWEVENT_FOCUS_LOST: setAway(Away::Unfocused, true); break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: setAway(Away::Unfocused, false); break;
#endif
      default: break;
    }
  }

#ifdef __EMSCRIPTEN__
  // In the browser the window is the page's canvas, which fills the page's stage (the page inside the
  // phone's safe-area insets): follow its size. SDL's high-DPI support gives the canvas the device's
  // pixel density; the page's pixel budget (Module.pixelRatio: device pixels per CSS pixel) may ask
  // for fewer, so the window is made that much smaller and the page stretches the canvas to the stage.
  void followPage() {
    const double scale = EM_ASM_DOUBLE({
      const dpr = window.devicePixelRatio || 1;
      return Module.pixelRatio ? Math.min(1, Module.pixelRatio() / dpr) : 1;
    });
    const int w = std::max(1, static_cast<int>(scale * EM_ASM_INT({
      const s = document.getElementById('stage');
      return s ? s.clientWidth : window.innerWidth;
    }) + 0.5));
    const int h = std::max(1, static_cast<int>(scale * EM_ASM_INT({
      const s = document.getElementById('stage');
      return s ? s.clientHeight : window.innerHeight;
    }) + 0.5));
    int cw = 0, ch = 0;
    SDL_GetWindowSize(window_, &cw, &ch);
    if (w != cw || h != ch) SDL_SetWindowSize(window_, w, h);
  }
#endif

  // Pixel size of the window, the view (the safe area) and the picture around it; the view's size and
  // the picture's margins are the engine's screen.
  void layout() {
    SDL_Point out{0, 0}, win{0, 0};
    SDL_GetRendererOutputSize(renderer_, &out.x, &out.y);
    SDL_GetWindowSize(window_, &win.x, &win.y);
    out.x = std::max(out.x, 1), out.y = std::max(out.y, 1);
    pixelsPerPoint_ = win.x > 0 ? static_cast<float>(out.x) / static_cast<float>(win.x) : 1.f;
    const Fit fit = fitView(out, engine_.camera().aspect);
    view_ = fit.view;
    picture_ = fit.picture;
    output_ = out;
    engine_.screen() = {view_.w, view_.h, picture_.x + picture_.w - (view_.x + view_.w),
                        picture_.y + picture_.h - (view_.y + view_.h)};
  }

  // Frames are due on a fixed 60 Hz grid of the steady clock: sleeping until the next one never drifts,
  // and a frame that ran late leaves the next one due at once rather than owing a burst of frames. A
  // present that blocked and brought the loop to about its time waited for the display: the grid
  // follows the display then. One that blocked while the frame is still early did not (software GL
  // finishes its drawing in the present; under load that takes milliseconds): the loop still sleeps.
  void pace(Clock::duration presentTook) {
    const Clock::time_point now = Clock::now();
    const bool waitedForDisplay = presentTook >= kVsyncWait && now + kVsyncWait >= due_;
    if (due_ == Clock::time_point{} || waitedForDisplay || now - due_ > kFramePeriod) {
      due_ = now + kFramePeriod;
      return;
    }
    if (now < due_) std::this_thread::sleep_until(due_);
    due_ += kFramePeriod;
  }

  // The bars' colour everywhere, then the picture's clip.
  void clear() {
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer_);
    SDL_RenderSetClipRect(renderer_, &picture_);
  }

  void render(Engine& engine) {
    clear();
    painter_->draw(engine, view_, picture_);
    SDL_RenderSetClipRect(renderer_, nullptr);
  }

  Vec2 windowPoint(int x, int y) const {
    return {static_cast<float>(x) * pixelsPerPoint_, static_cast<float>(y) * pixelsPerPoint_};
  }
  Vec2 fingerPoint(float x, float y) const {
    return {x * static_cast<float>(output_.x), y * static_cast<float>(output_.y)};
  }
  // Window pixels (y down) to view pixels with the origin at the bottom left.
  Vec2 viewPoint(Vec2 p) const {
    return {p.x - static_cast<float>(view_.x), static_cast<float>(view_.y + view_.h) - p.y};
  }

  Engine& engine_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<Textures> textures_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<MixerAudio> audio_;
  SDL_Point output_{0, 0};
  SDL_Rect view_{0, 0, 1, 1};
  SDL_Rect picture_{0, 0, 1, 1};
  float pixelsPerPoint_ = 1;
  Vec2 pointer_{0.f};
  bool mouseHeld_ = false, fingerHeld_ = false;
  SDL_FingerID finger_ = 0;
  bool cursorShown_ = true;
  Uint64 lastTick_ = 0;
  unsigned awayFor_ = 0;   // the Away reasons that hold now
  SDL_Haptic* haptic_ = nullptr;
#ifndef __EMSCRIPTEN__
  bool hapticLooked_ = false;
#endif
  bool resumed_ = false;   // the game came back since the last frame was measured
  bool redraw_ = true;     // the window's picture is to be drawn whatever the painter says
  SDL_Point drawnOutput_{0, 0};
  long picturesDrawn_ = 0;
  bool paced_;
  Clock::time_point due_{};  // when the next frame is to be presented
};

}  // namespace

std::vector<std::string> preferredLanguages() {
  std::vector<std::string> out;
  // Read from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) or navigator.languages: no SDL_Init needed.
  SDL_Locale* locales = SDL_GetPreferredLocales();
  for (const SDL_Locale* l = locales; l && l->language; ++l)
    out.push_back(std::string(l->language) + (l->country ? std::string("-") + l->country : std::string()));
  SDL_free(locales);
  return out;
}

#ifdef __EMSCRIPTEN__
// The page's visibility, told by its own event (set up by the window above).
extern "C" EMSCRIPTEN_KEEPALIVE void repairshop_page_hidden(int hidden) {
  if (pageBackend) pageBackend->setAway(DesktopBackend::Away::PageHidden, hidden != 0);
}
#endif

std::unique_ptr<Backend> makeDesktopBackend(Engine& engine, const DesktopOptions& options) {
#ifdef __GLIBC__
  // Decoded images are big and short-lived (uploaded, then freed): mapped apart, their memory goes back
  // to the system at once instead of staying in the heap.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  SDL_SetHint(SDL_HINT_APP_NAME, "Tiny Repair Shop");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  imagesUp();
  // The first scene's images decode while the window and the renderer come up, at the detail that the
  // window's view will show.
  auto textures = std::make_unique<Textures>(engine);
  auto fail = [&](const std::string& what) -> std::unique_ptr<Backend> {
    engine.log().error(what + ": " + SDL_GetError());
    textures.reset();  // waits for the decoders
    imagesDown();
    SDL_Quit();
    return nullptr;
  };
  const int width = std::max(options.width, kMinWindowWidth), height = std::max(options.height, kMinWindowHeight);
  const Camera& cam = engine.camera();
  const Fit fit = fitView({width, height}, cam.aspect);
  textures->showAt(static_cast<float>(fit.view.h) / cam.worldHeight() / Resources::kPixelsPerUnit);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return fail("cannot start SDL video");
  // The first images decode while the window and its renderer are made. Not before SDL_Init: it may
  // fork (the session bus's autolaunch), and a child forked while a decoder holds a lock can hang.
  textures->prefetch(Painter::imagesInUse(engine, *textures, fit.view, fit.picture));
  SDL_Window* window = SDL_CreateWindow("Tiny Repair Shop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return fail("cannot open the game window");
#ifndef __EMSCRIPTEN__
  // In the browser the page sizes the canvas (a phone's page, or the pixel budget's smaller store).
  SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
#endif
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  // OpenGL ES 2 first: it starts fastest and smallest of the GL renderers here, and it is what phones
  // and browsers have; then SDL's own choice (desktop OpenGL), then software.
  SDL_Renderer* renderer = nullptr;
  if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsync);
  if (!renderer) {
    SDL_DestroyWindow(window);
    return fail("cannot draw into the game window");
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  engine.log().info(std::string("desktop: ") + (info.name ? info.name : "unknown") + " renderer, window " +
                    std::to_string(width) + "x" + std::to_string(height));
  if (TTF_Init() != 0) {
    engine.log().warning(std::string("no text drawing: ") + TTF_GetError());
  } else if (std::string why = textures->fontProblem(); !why.empty()) {
    // A damaged asset, like a damaged sprite: said in one line, and the run ends.
    engine.log().error(why);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    textures.reset();
    imagesDown();
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<DesktopBackend>(engine, window, renderer, std::move(textures), options.paced);
}

}  // namespace eng
