// Damaged files of every kind the game reads — scene files, the scene list, input scripts and the
// preferences — each refused with one line that names the file (and the object, field or line), with
// the run's usual exit code, never a crash or a run that never ends. The fixtures are in bad-files/.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "app/Fixtures.h"
#include "app/Runner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "support/AssetBytes.h"
#include "support/FixtureAssets.h"
#include "support/TempDir.h"

namespace {

using namespace std::string_literals;  // "..."s keeps the NUL bytes inside a literal

namespace fs = std::filesystem;

// REPAIRSHOP_TEST_DIR comes from the build, so the fixtures are found whatever folder the tests
// are started from.
const fs::path kFixtures = fs::path(REPAIRSHOP_TEST_DIR) / "app" / "bad-files";

// Runs the game headless, through the same option parsing and app::runGame, on a throwaway assets
// folder that starts out good. A test spoils one thing in it, calls run, and then reads the exit
// code and the text collected in `err`.
class BadFiles : public testing::Test {
 protected:
  // Also called by hand, once for each row of the big table: it puts a new assets folder in place
  // of the old one, so damage done by one row does not reach the next. Scene 1 is there for the
  // tests that change scene during play.
  void SetUp() override {
    assets = std::make_unique<test::FixtureAssets>();
    assets->addScene(0, apptest::fixtureScene());
    assets->addScene(1, apptest::fixtureScene());
  }

  // Worked out at each call and not kept, because SetUp replaces `assets` and a stored path would
  // point into the folder of an earlier case.
  fs::path scenes() const { return assets->root() / "scenes"; }

  // Returns the game's exit code, or -1 when the options themselves are not accepted, which equals
  // none of the codes the tests expect (0, 2 and 3).
  int run(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--assets", assets->root().string(), "--data-dir",
                                     data.path().string(), "--frames", "30"};
    // The extra arguments go after the defaults, and some callers give --frames a second time to
    // ask for more than the 30 here.
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    const auto o = app::parseOptions(args, error);
    EXPECT_TRUE(o) << error;
    if (!o) return -1;
    app::RunSetup setup;
    // The hook gives the test components to the engine's registry, so that scene files written by
    // these tests can name types such as SceneAfter.
    setup.prepare = [](eng::Engine& e) { apptest::registerFixtures(e.registry()); };
    // The stream outlives a run. Without emptying it, the second row of the table would find the
    // first row's line too, and the count of one line would fail.
    err.str("");
    return app::runGame(*o, setup, err);
  }

  std::unique_ptr<test::FixtureAssets> assets;
  // Unlike `assets`, these two folders last for the whole test: `data` is emptied by the table's
  // loop, while `dir` keeps what earlier rows put there.
  test::TempDir data, dir;
  std::ostringstream err;
};

// The table is built in full before the first run, so its rows hold functions that do the damage
// later, after SetUp has made the folder they write to. The helpers above the table build those
// functions for scenes, lists, scripts, assets and preferences.
TEST_F(BadFiles, EachIsRefusedWithOneLineAndItsExitCode) {
  struct Case {
    std::string name;
    std::function<std::vector<std::string>()> spoil;  // puts the bad file in place; extra arguments
    int exitCode;
    std::string line;  // a part of the one line on stderr
  };
  auto scene = [&](const char* fixture) {
    // `fixture` is captured by value because the function is called long after the helper has
    // returned; `assets` is reached through `this`, so the folder current at that moment is the
    // one spoiled.
    return [this, fixture] {
      assets->addSceneText(0, test::readText(kFixtures / fixture));
      return std::vector<std::string>{};
    };
  };
  auto list = [&](const char* fixture) {
    return [this, fixture] {
      test::writeText(scenes() / "build.json", test::readText(kFixtures / fixture));
      return std::vector<std::string>{};
    };
  };
  auto script = [&](const char* fixture) {
    // A script needs no copy in the assets folder: the fixture is passed to the game by its own
    // path, and its file name is what the expected line begins with.
    return [fixture] { return std::vector<std::string>{"--input-script", (kFixtures / fixture).string()}; };
  };
  // A file of the assets folder in place, and scene 0 naming it.
  auto asset = [&](std::string rel, std::function<void(const fs::path&)> make, nlohmann::json object) {
    // The bad picture or sound is read only if something uses it, so scene 0 is rewritten with one
    // object naming it. The parent folders are made first, as `rel` may lie in one the fixture
    // assets lack.
    return [this, rel, make, object] {
      fs::create_directories((assets->root() / rel).parent_path());
      make(assets->root() / rel);
      assets->addScene(0, {{"objects", {object}}});
      return std::vector<std::string>{};
    };
  };
  auto bytes = [](std::string b) { return [b](const fs::path& f) { test::writeText(f, b); }; };
  // Opening a pipe that has no writer normally blocks, so a game that simply opened it would hang
  // here instead of failing. The ASSERT leaves only this lambda: if mkfifo fails, the failure is
  // recorded and the row still runs.
  auto fifo = [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); };
  // Reading /dev/zero never reaches an end, so the refusal has to come from the kind of file and
  // not from its contents. The link gives the device the name and place the game expects.
  auto zero = [](const fs::path& f) { fs::create_symlink("/dev/zero", f); };
  auto sprite = [](const char* path) { return nlohmann::json{{"name", "a"}, {"sprite", {{"sprite", path}}}}; };
  auto clip = [](const char* path) { return nlohmann::json{{"name", "a"}, {"audio", {{"clip", path}}}}; };
  // A clip of bad-files/ in place as `path` (its extension taken from the fixture), and scene 0 playing it.
  auto clipFixture = [&](const char* fixture, const char* path) {
    // The file needs an extension on disk while the scene names the clip without one: for
    // "audio/big" and an .ogg fixture, the file is audio/big.ogg and the scene's clip is
    // "audio/big".
    return asset(path + fs::path(fixture).extension().string(), bytes(test::readText(kFixtures / fixture)), clip(path));
  };
  // A file made by `make` where `where` says: scene 0, the list, a script or the preferences.
  auto in = [](std::function<fs::path()> where, std::vector<std::string> extra = {}) {
    // Works in two steps: `in` fixes the place and the extra arguments, and the function it
    // returns takes the maker of the contents. So sceneFile(fifo) and sceneFile(zero) share the
    // place and differ only in what is put there.
    return [where, extra](std::function<void(const fs::path&)> make) {
      return std::function<std::vector<std::string>()>([where, extra, make] {
        const fs::path f = where();
        // mkfifo and create_symlink both fail on a name that is taken, and SetUp has already
        // written scene 0. It matters for play.jsonl too: the pipe from an earlier row is still in
        // `dir`, and opening it to write the next row's text would block.
        fs::remove(f);
        make(f);
        return extra;
      });
    };
  };
  auto sceneFile = in([this] { return scenes() / "scene0.json"; });
  auto listFile = in([this] { return scenes() / "build.json"; });
  // The path can be turned into an argument right away, as `dir` stays the same for the whole
  // test; the paths inside `assets` cannot.
  auto scriptFile = in([this] { return dir / "play.jsonl"; }, {"--input-script", (dir / "play.jsonl").string()});
  auto prefsFile = in([this] { return data / "prefs.json"; });
  // Despite its name this is the undamaged picture from which the bad ones are made. Cutting 12
  // bytes takes off exactly the end chunk (4 length, 4 type, 4 checksum); cutting 20 also takes
  // the data chunk's 4 checksum bytes and 4 bytes before them, so that chunk runs past the end.
  const std::string broken = test::pngBytes(8, 8);
  std::string flipped = broken;
  // The signature takes 8 bytes and the header chunk 25; with the data chunk next, its length and
  // type take 8 more and its contents begin at byte 41, so 60 lies inside. A single changed bit is
  // enough to break the chunk's checksum.
  flipped[60] = static_cast<char>(flipped[60] ^ 1);  // a pixel byte in the data chunk
  std::string longClip = test::wavBytes(0.1);
  // With the usual 44-byte WAV header the size stands at bytes 40 to 43, lowest byte first: F0 FF
  // FF FF reads as 0xFFFFFFF0, the 4294967280 in the expected message, against 4410 bytes really
  // there.
  longClip.replace(40, 4, "\xF0\xFF\xFF\xFF");  // the data chunk's size: 4 GB
  // Used wherever a name from a file is quoted back. The expected lines hold its first 80
  // characters and an ellipsis, and the loop's limit on the length of the output would catch a
  // name printed whole.
  const std::string longName(5'000'000, 'n');
  // A key given twice in an object 100 000 levels down: the path to it is cut as a name is.
  std::string deepDuplicate = "{\"objects\": [";
  // The brackets are balanced, so the repeated key is the only thing wrong. The row for it expects
  // the path's first 70 characters: 10 for objects[0] and 12 for each of five .children[0] steps.
  for (int i = 0; i < 100'000; ++i) deepDuplicate += "{\"children\": [";
  deepDuplicate += "{\"k\": 1, \"k\": 2}";
  for (int i = 0; i < 100'000; ++i) deepDuplicate += "]}";
  deepDuplicate += "]}";
  // Relative on purpose: the message holds the full path of a temporary folder, and only this tail
  // of it is the same in each run.
  const std::string s0 = (fs::path("scenes") / "scene0.json").string();
  const std::string cameraSize = "field \"camera.orthographicSize\": expected a half height from 0.01 to 1000 world units";
  // The exit code goes by the kind of file: 2 for scenes, the list and the assets, 3 for scripts,
  // and 0 for preferences, since the game plays on without them. Positions in the messages count
  // from 1: {"objects": []} is 15 bytes long, so the NUL after it is byte 16, and {"wait": 1} is
  // 11, so the NUL there is at column 12.
  const Case cases[] = {
      {"scene: a named pipe", sceneFile(fifo), 2, s0 + ": cannot read the scene file (a named pipe, not a file)"},
      {"scene: a link to /dev/zero", sceneFile(zero), 2, s0 + ": cannot read the scene file (a device, not a file)"},
      {"scene: larger than its cap",
       sceneFile([](const fs::path& f) {
         test::writeText(f, "{}");
         // 17 << 20 is 17825792 bytes, 1 MB over the cap named in the message. Growing the file
         // fills it with NUL bytes, so the expected line also shows that the size is judged before
         // the contents.
         fs::resize_file(f, 17u << 20);  // sparse: nothing written
       }),
       2, s0 + ": cannot read the scene file (larger than 16 MB)"},
      {"scene: a key given twice", scene("scene-key-twice.json"), 2,
       s0 + ": malformed JSON: duplicate key \"position\" in objects[0]"},
      {"scene: text after a NUL byte", sceneFile(bytes("{\"objects\": []}\0{\"wings\""s)), 2,
       s0 + ": malformed JSON: a NUL byte at byte 16"},
      {"scene: a camera of size 0", scene("scene-camera-size-0.json"), 2,
       cameraSize},
      {"scene: a camera of negative size", scene("scene-camera-size-negative.json"), 2,
       cameraSize},
      {"scene: a camera of size 3e38", scene("scene-camera-size-3e38.json"), 2,
       cameraSize},
      {"scene: a camera of aspect 0", scene("scene-camera-aspect-0.json"), 2,
       "field \"camera.aspect\": expected a width to height ratio from 0.1 to 10"},
      {"scene: an object key 5 MB long", sceneFile(bytes("{\"objects\": [{\"name\": \"a\", \"" + longName + "\": 1}]}")), 2,
       "object \"a\": field \"" + longName.substr(0, 80) + "\u2026\": unknown object key"},
      {"sprite: a header claiming 30000 x 30000 pixels", asset("sprites/t/huge.png", bytes(test::pngClaiming(30000, 30000)), sprite("t/huge")),
       2, "field \"sprite.sprite\": sprite \"t/huge\": 30000 x 30000 pixels, more than the 16777216 a sprite may have"},
      {"sprite: cut short", asset("sprites/t/cut.png", bytes(broken.substr(0, broken.size() - 20)), sprite("t/cut")), 2,
       "sprite \"t/cut\": broken PNG file: chunk IDAT runs past the end of the file"},
      {"sprite: without its end chunk", asset("sprites/t/end.png", bytes(broken.substr(0, broken.size() - 12)), sprite("t/end")), 2,
       "sprite \"t/end\": broken PNG file: cut short before its end chunk"},
      {"sprite: a byte changed", asset("sprites/t/flip.png", bytes(flipped), sprite("t/flip")), 2,
       "sprite \"t/flip\": broken PNG file: chunk IDAT fails its checksum"},
      {"sprite: a named pipe", asset("sprites/t/pipe.png", fifo, sprite("t/pipe")), 2,
       "sprite \"t/pipe\": a named pipe, not a file"},
      {"clip: a data chunk claiming 4 GB", asset("audio/long.wav", bytes(longClip), clip("audio/long")), 2,
       "field \"audio.clip\": clip \"audio/long\": broken WAV file: chunk \"data\" claims 4294967280 bytes, 4410 are left"},
      {"clip: an Ogg Vorbis file whose headers ask for gigabytes",
       clipFixture("clip-ogg-asks-for-gigabytes.ogg", "audio/big"), 2,
       "clip \"audio/big\": broken Ogg Vorbis file: no readable stream"},
      {"clip: an Ogg Vorbis file whose table size overflows",
       clipFixture("clip-ogg-size-overflows.ogg", "audio/wrap"), 2,
       "clip \"audio/wrap\": broken Ogg Vorbis file: no readable stream"},
      {"clip: an Ogg Vorbis file that stops halfway through its headers",
       clipFixture("clip-ogg-stops-in-its-headers.ogg", "audio/half"), 2,
       "clip \"audio/half\": broken Ogg Vorbis file: no readable stream"},
      {"clip: an Ogg Vorbis file whose codebook's size is a power beyond int",
       clipFixture("clip-ogg-power-beyond-int.ogg", "audio/power"), 2,
       "clip \"audio/power\": broken Ogg Vorbis file: no readable stream"},
      {"clip: an Ogg Vorbis file whose sparse codebook fails halfway",
       clipFixture("clip-ogg-sparse-codebook-leaks.ogg", "audio/sparse"), 2,
       "clip \"audio/sparse\": broken Ogg Vorbis file: no readable stream"},
      {"clip: an Ogg Vorbis file whose codebook holds ten million codewords",
       clipFixture("clip-ogg-codebook-of-millions.ogg", "audio/books"), 2,
       "clip \"audio/books\": broken Ogg Vorbis file: no readable stream"},
      {"clip: an Ogg Vorbis file whose comment is longer than the file",
       clipFixture("clip-ogg-comment-longer-than-its-file.ogg", "audio/said"), 2,
       "clip \"audio/said\": broken Ogg Vorbis file: no readable stream"},
      {"clip: a WAV whose RIFF size ends it before its first chunk",
       clipFixture("clip-wav-riff-size-under-4.wav", "audio/riff"), 2,
       "clip \"audio/riff\": broken WAV file: no samples"},
      {"clip: a WAV of 0 Hz",
       clipFixture("clip-wav-0-hz.wav", "audio/still"), 2,
       "clip \"audio/still\": broken WAV file: impossible format"},
      {"clip: a WAV of 9 channels",
       clipFixture("clip-wav-9-channels.wav", "audio/nine"), 2,
       "clip \"audio/nine\": broken WAV file: impossible format"},
      {"clip: a link to /dev/zero", asset("audio/zero.wav", zero, clip("audio/zero")), 2,
       "clip \"audio/zero\": a device, not a file"},
      {"scene: a key given twice 100 000 levels down", sceneFile(bytes(deepDuplicate)), 2,
       s0 + ": malformed JSON: duplicate key \"k\" in objects[0].children[0].children[0].children[0].children[0].children[0]"},
      {"scene: a sprite path 5 MB long",
       [&] {
         // The long path stands only in the scene; no such file is made. What is checked is how
         // the message quotes it.
         assets->addScene(0, {{"objects", {sprite(longName.c_str())}}});
         return std::vector<std::string>{};
       },
       2, "sprite \"" + longName.substr(0, 80) + "\u2026\""},
      {"scene: a number beyond any type", scene("scene-number-beyond-double.json"), 2, s0 + ": malformed JSON"},
      {"scene: a number beyond float", scene("scene-number-beyond-float.json"), 2,
       s0 + ": object \"a\": field \"position\": number out of range"},
      {"scene: an integer beyond 32 bits", scene("scene-integer-beyond-int.json"), 2,
       "object \"a\": field \"sprite.sortingOrder\": number out of range"},
      {"scene: a sprite that does not exist", scene("scene-sprite-missing.json"), 2,
       "object \"a\": field \"sprite.sprite\": no sprite \"nope/none\""},
      {"scene: an empty sprite path", scene("scene-sprite-empty.json"), 2,
       "object \"a\": field \"sprite.sprite\": empty sprite path"},
      {"scene: a sprite path leaving the assets", scene("scene-sprite-leaves-assets.json"), 2,
       "field \"sprite.sprite\": \"../../../etc/passwd\": no asset path may leave the assets folder"},
      {"scene: an absolute frame path", scene("scene-frame-absolute.json"), 2,
       "field \"sprite.frames[0]\": \"/tmp/x\": no asset path may leave the assets folder"},
      {"scene: a clip path leaving the assets", scene("scene-clip-leaves-assets.json"), 2,
       "field \"audio.clip\": \"../audio/click1\": no asset path may leave the assets folder"},
      {"scene: a folder in place of the file",
       [&] {
         // A folder cannot take the name while the good scene file from SetUp is still there.
         fs::remove(scenes() / "scene0.json");
         fs::create_directories(scenes() / "scene0.json");
         return std::vector<std::string>{};
       },
       2, s0 + ": cannot read the scene file (a folder, not a file)"},
      {"scene: children nested thousands deep",
       [&] {
         // The text is valid JSON, with as many closings as openings, so the refusal must come
         // from the limit of 100 levels on objects and not from the JSON reader.
         std::string text = "{\"objects\": [";
         for (int i = 0; i < 5000; ++i) text += "{\"name\": \"n\", \"children\": [";
         for (int i = 0; i < 5000; ++i) text += "]}";
         assets->addSceneText(0, text + "]}");
         return std::vector<std::string>{};
       },
       2, "object \"n\": field \"children\": objects nested deeper than 100 levels"},
      {"scene: met during play, from a scene that asks for it",
       [&] {
         // Scene 0 is good here and asks for scene 1 after 0.1 seconds, so the bad file is met in
         // the middle of a run. The code expected is the same 2 as for a scene that is bad at the
         // start.
         assets->addScene(0, apptest::fixtureScene({{{"type", "SceneAfter"}, {"scene", 1}, {"seconds", 0.1}}}));
         assets->addSceneText(1, "{\"objects\": [{\"name\": \"b\", \"wings\": 1}]}");
         return std::vector<std::string>{"--frames", "600"};
       },
       2, "scene1.json: object \"b\": field \"wings\": unknown object key"},
      {"list: a named pipe", listFile(fifo), 2, "build.json: cannot read the scene list (a named pipe, not a file)"},
      {"list: a key given twice", list("list-key-twice.json"), 2, "build.json: malformed JSON: duplicate key \"scenes\""},
      {"list: a number beyond any type", list("list-number-beyond-double.json"), 2, "build.json: malformed JSON"},
      {"list: an entry 500 KB long",
       [&] {
         // Half a million bytes against a limit of 255 for a scene file name; the message still
         // quotes only the first 80.
         test::writeText(scenes() / "build.json", "{\"scenes\": [\"" + longName.substr(0, 500'000) + "\"]}");
         return std::vector<std::string>{};
       },
       2, "field \"scenes[0]\": \"" + longName.substr(0, 80) + "\u2026\": longer than 255 bytes"},
      {"list: an entry that is not a name", list("list-entry-not-a-name.json"), 2,
       "build.json: field \"scenes[1]\": expected a scene file name or null"},
      {"list: an entry leaving the scenes folder", list("list-entry-leaves-scenes.json"), 2,
       "field \"scenes[0]\": \"../scenes/scene0.json\": no scene file may be outside the scenes folder"},
      {"list: an entry naming a folder",
       [&] {
         // The folder must exist, or the entry would be reported as a missing file instead of one
         // of the wrong kind.
         fs::create_directories(scenes() / "folder");
         test::writeText(scenes() / "build.json", test::readText(kFixtures / "list-entry-a-folder.json"));
         return std::vector<std::string>{};
       },
       2, "folder: cannot read the scene file (a folder, not a file)"},
      {"list: a folder in place of the list",
       [&] {
         fs::remove(scenes() / "build.json");
         fs::create_directories(scenes() / "build.json");
         return std::vector<std::string>{};
       },
       2, "build.json: cannot read the scene list (a folder, not a file)"},
      {"script: a wait of 1e9 s", script("script-wait-too-long.jsonl"), 3,
       "script-wait-too-long.jsonl:1: \"wait\" expects a number of seconds from 0 to 600"},
      {"script: a hold of 1e12 s", script("script-hold-too-long.jsonl"), 3,
       "script-hold-too-long.jsonl:2: \"hold\" expects a number of seconds from 0 to 600"},
      {"script: a move of a day", script("script-move-too-long.jsonl"), 3,
       "script-move-too-long.jsonl:1: \"seconds\" expects a number of seconds from 0 to 600"},
      {"script: a time-out of 1e300 s", script("script-timeout-too-long.jsonl"), 3,
       "script-timeout-too-long.jsonl:1: \"timeout\" expects a number of seconds from 0 to 600"},
      {"script: a number beyond any type", script("script-number-beyond-double.jsonl"), 3,
       "script-number-beyond-double.jsonl:1: a number too large to read"},
      {"script: missing", [&] { return std::vector<std::string>{"--input-script", (dir / "none.jsonl").string()}; },
       3, "none.jsonl: cannot read the input script: no such file"},
      {"script: a folder",
       [&] {
         // The folder's name ends like a script's, so the name gives nothing away and the refusal
         // must come from looking at what is there.
         fs::create_directories(dir / "folder.jsonl");
         return std::vector<std::string>{"--input-script", (dir / "folder.jsonl").string()};
       },
       3, "folder.jsonl: cannot read the input script: a folder, not a file"},
      {"script: /dev/zero", [] { return std::vector<std::string>{"--input-script", "/dev/zero"}; }, 3,
       "/dev/zero: cannot read the input script: a device, not a file"},
      {"script: a named pipe", scriptFile(fifo), 3, "play.jsonl: cannot read the input script: a named pipe, not a file"},
      {"script: a NUL byte in a line", scriptFile(bytes("{\"wait\": 0.1}\n{\"wait\": 1}\0 trailing\n"s)), 3,
       "play.jsonl:2: a NUL byte at column 12"},
      {"script: a key given twice", script("script-key-twice.jsonl"), 3,
       "script-key-twice.jsonl:2: duplicate key \"wait\""},
      {"script: an object name 5 MB long", scriptFile(bytes("{\"tap\": \"" + longName + "\"}\n")), 3,
       "play.jsonl:1: no active object named \"" + longName.substr(0, 80) + "\u2026\"\n"},
      {"prefs: a named pipe", prefsFile(fifo), 0, "is unreadable (a named pipe, not a file); kept as prefs.json.bad-"},
      {"prefs: a link to /dev/zero", prefsFile(zero), 0, "is unreadable (a device, not a file); kept as prefs.json.bad-"},
      {"prefs: a key given twice",
       prefsFile([](const fs::path& f) { test::writeText(f, test::readText(kFixtures / "prefs-key-twice.json")); }), 0,
       "is unreadable (duplicate key \"Privacy\"); kept as prefs.json.bad-"},
      {"prefs: a value beyond 32 bits",
       [&] {
         // Here the file is readable and one value in it is not usable, so the expected line names
         // the key and, unlike the other preference rows, speaks of no copy set aside.
         test::writeText(data / "prefs.json", test::readText(kFixtures / "prefs-beyond-32-bits.json"));
         return std::vector<std::string>{};
       },
       0, "value of \"Privacy\" does not fit in 32 bits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: a new assets folder, an emptied data folder, then the damage, then the
    // run. Spoiling any earlier would be undone by the two steps before it.
    SetUp();
    // A prefs.json or a prefs.json.bad- copy left by one row would be found by the next. For a
    // link, remove_all takes away the link itself and leaves /dev/zero alone.
    for (const auto& e : fs::directory_iterator(data.path())) fs::remove_all(e.path());
    const auto extra = c.spoil();
    EXPECT_EQ(run(extra), c.exitCode);
    const std::string e = err.str();
    EXPECT_NE(e.find(c.line), std::string::npos) << e;
    // Counting line ends catches both a second message and one that was broken over several lines.
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    // Whatever the file holds, what it names is cut short: the line is the file's path and a few words.
    EXPECT_LT(e.size(), 400 + assets->root().string().size()) << e.substr(0, 2000);
  }
}

// Two runs share a data folder that can never be made. The first lets the game play for 30 frames
// and looks for the warning; the second taps the note away. In both the run must still end with
// the normal exit code.
TEST_F(BadFiles, AFailedSaveIsSaidOnceOnStderrAndOnScreenUntilTapped) {
  // The data folder vanished: where it should be is a file, so nothing can be made inside it.
  test::writeText(dir / "gone", "");
  // A path that goes through an ordinary file fails with "Not a directory", which is the system's
  // reason quoted in the expected line.
  const std::string folder = (dir / "gone" / "data").string();
  // The note's panel, which a missing sprite would stop the run on.
  fs::create_directories(assets->root() / "sprites" / "ui");
  // The fixture assets lack this picture, so the real one is copied in.
  fs::copy_file(fs::path(REPAIRSHOP_SOURCE_ASSETS) / "sprites" / "ui" / "panel.png", assets->root() / "sprites" / "ui" / "panel.png");
  const fs::path report = dir / "r.json";
  // Reads the names of the objects listed in the report of the run just ended. Each run writes the
  // same report file, so this must be called again after the second one.
  auto objects = [&] {
    std::vector<std::string> names;
    const auto r = nlohmann::json::parse(test::readText(report));
    for (const auto& o : r["objects"]) names.push_back(o["name"]);
    return names;
  };
  // Differs from the fixture's run in using the unusable data folder, asking for a report and
  // setting no number of frames: the first call gives 30, the second gives only a script.
  auto runWith = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--assets", assets->root().string(), "--data-dir", folder,
                                     "--report", report.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    const auto o = app::parseOptions(args, error);
    app::RunSetup setup;
    setup.prepare = [](eng::Engine& e) { apptest::registerFixtures(e.registry()); };
    err.str("");
    return app::runGame(*o, setup, err);
  };
  ASSERT_EQ(runWith({"--frames", "30"}), app::kExitOk) << err.str();
  // The whole output is compared, not a part of it, so a warning repeated during the 30 frames
  // would fail here.
  EXPECT_EQ(err.str(), "repairshop: could not save preferences to " + folder + "/prefs.json (Not a directory); "
                       "progress will not be kept\n");
  auto names = objects();
  EXPECT_NE(std::find(names.begin(), names.end(), "SaveFailedNote"), names.end());

  // A tap on the note closes it, and the tap goes to nothing under it.
  test::writeText(dir / "close.jsonl", "{\"wait\": 0.2}\n{\"tap\": \"SaveFailedNote\"}\n");
  // The tap finds the note by name, and a script that taps an object that is not there ends with
  // an error, as a row of the table above shows. A normal exit therefore also proves that the note
  // was up after the 0.2 seconds.
  ASSERT_EQ(runWith({"--input-script", (dir / "close.jsonl").string()}), app::kExitOk) << err.str();
  names = objects();
  EXPECT_EQ(std::find(names.begin(), names.end(), "SaveFailedNote"), names.end());
}

TEST_F(BadFiles, ASceneThatFailsDuringPlayIsLoggedOnceAndEndsTheRunAtOnce) {
  assets->addScene(0, apptest::fixtureScene({{{"type", "SceneAfter"}, {"scene", 1}, {"seconds", 0.1}}}));
  // The text stops inside the array, so the file is malformed JSON, and the failure comes while
  // scene 0 is already playing.
  assets->addSceneText(1, "{\"objects\": [");
  const fs::path report = dir / "r.json";
  EXPECT_EQ(run({"--frames", "600", "--report", report.string()}), app::kExitBadArguments);
  const auto r = nlohmann::json::parse(test::readText(report));
  EXPECT_EQ(r["scene"], 0);  // the scene that asked stays
  // The change is asked for after 0.1 seconds, about the sixth frame at 60 a second. Fewer than 10
  // frames out of the 600 allowed shows that the run did not go on after the failure.
  EXPECT_LT(r["frames"].get<int>(), 10);
  int errors = 0;
  // Adds 1 for each log line that names the file. More than one would mean that the failed change
  // was tried or reported again.
  for (const auto& line : r["log"]) errors += line.get<std::string>().find("scene1.json") != std::string::npos;
  EXPECT_EQ(errors, 1);
}

// Opens eng::Prefs directly, without a game around it, three times on the same folder with a new
// bad file each time.
TEST(BadPrefs, EveryBadCopyIsKeptUnderItsOwnName) {
  test::TempDir data;
  eng::Log log;
  for (int i = 0; i < 3; ++i) {
    // The three texts differ by 0, 1 and 2 opening brackets, and none is complete JSON, so each
    // one has to be set aside.
    test::writeText(data / "prefs.json", "{\"Privacy\": " + std::string(i, '[') + "\n");
    eng::Prefs prefs(log);
    prefs.open(data.path());
    // A refused file leaves no values behind: the preferences start empty, as with no file at all.
    EXPECT_TRUE(prefs.all().empty());
  }
  int copies = 0;
  for (const auto& e : fs::directory_iterator(data.path()))
    copies += e.path().filename().string().rfind("prefs.json.bad-", 0) == 0;
  // Were a later copy given the name of an earlier one, it would replace it and fewer than three
  // would be counted.
  EXPECT_EQ(copies, 3);  // three in (almost surely) the same second
}

}  // namespace
