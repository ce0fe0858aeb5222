#include "app/SaveFailedNote.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/UI.h"

namespace app {

namespace {

constexpr const char* kName = "SaveFailedNote";
// Over the game and its banners, under a full-screen ad card (which holds the finger while shown).
constexpr int kOrder = 1050;
constexpr eng::Vec2 kSize{6.0f, 1.1f};
// At the top of the 6.4-unit view, in front of every collider of a scene.
constexpr float kY = 2.56f, kZ = -9.f;
constexpr float kHalfHeight = 3.2f;

eng::Text& line(eng::Engine& e, eng::GameObject& parent, const char* name, const char* key, float y, float height,
                float size, bool bold) {
  eng::GameObject& o = e.createObject(name, &parent.transform);
  o.transform.localPosition = {0.f, y, 0.f};
  auto& t = o.addComponent<eng::Text>();
  t.key = key;
  t.size = {kSize.x - 0.2f, height};
  e.texts().apply(t);
  t.fontSize = size;
  t.bold = bold;
  t.sortingOrder = kOrder + 1;
  return t;
}

}  // namespace

ENG_REFLECT(SaveFailedNote) {}

void SaveFailedNote::update() {
  // Follows the camera, at the same share of the view, as the camera moves or zooms.
  const eng::Camera& cam = engine().camera();
  const float s = cam.orthographicSize / kHalfHeight;
  gameObject().transform.localPosition = {cam.position.x, cam.position.y + kY * s, kZ};
  gameObject().transform.localScale = {s, s, 1.f};
}

void SaveFailedNote::onPointerUp() { engine().destroy(gameObject()); }

void showSaveFailedNote(eng::Engine& e) {
  if (e.find(kName)) return;
  eng::GameObject& note = e.createObject(kName);
  e.keepAcrossLoads(note);
  auto& panel = note.addComponent<eng::SpriteRenderer>();
  panel.sprite = "ui/panel";
  panel.drawMode = eng::DrawMode::Sliced;
  panel.size = kSize;
  panel.sortingOrder = kOrder;
  auto& box = note.addComponent<eng::BoxCollider>();
  box.size = {kSize.x, kSize.y, 0.2f};
  line(e, note, "SaveFailedNote Title", "save.title", 0.25f, 0.34f, 0.25f, true);
  line(e, note, "SaveFailedNote Detail", "save.detail", -0.16f, 0.46f, 0.165f,
       false);
  note.addComponent<SaveFailedNote>().update();
}

}  // namespace app
