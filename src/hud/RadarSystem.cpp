/*
 * Places the radar square in Update and draws it in OnGUI, both through inposition, its top-left
 * corner. ConvertToNavPosition is the one mapping from world to radar pixels; DrawNav uses it for
 * tagged objects and the missile warning for its own blips. Drawing order matters, because later
 * pieces cover earlier ones and the GUI matrix is turned on the way.
 */
#include "hud/RadarSystem.h"

#include "platform/runtime/Debug.h"
#include "platform/gui/GUI.h"
#include "platform/gui/GUIUtility.h"
#include "platform/render/Screen.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

using Engine::Vector2;
using Engine::Vector3;

void RadarSystem::Update() {
    if (!Player) Player = &gameObject();
    // Scale divides in ConvertToNavPosition, so zero must not reach it.
    if (Scale <= 0.0f) Scale = 1.0f;
    const float w = static_cast<float>(Engine::Screen::width());
    const float h = static_cast<float>(Engine::Screen::height());
    const float halfW = static_cast<float>(Engine::Screen::width() / 2);
    const Vector2 o = PositionOffset;
    const float s = Size;
    switch (PositionAlignment) {
    case Alignment::None:
    case Alignment::LeftTop: inposition = o; break;
    case Alignment::RightTop: inposition = {w - s + o.x, o.y}; break;
    case Alignment::LeftBot: inposition = {o.x, h - s + o.y}; break;
    // On a 1920 by 1080 screen, a Size of 400 and an offset of (-10, -10) put the corner at (1510,
    // 670).
    case Alignment::RightBot: inposition = {w - s + o.x, h - s + o.y}; break;
    // The top-middle radar sits one radar height down from the top edge.
    case Alignment::MiddleTop: inposition = {halfW - s * 0.5f + o.x, s + o.y}; break;
    case Alignment::MiddleBot: inposition = {halfW - s * 0.5f + o.x, h - s + o.y}; break;
    }
}

Vector2 RadarSystem::ConvertToNavPosition(const Vector3& pos) const {
    const Engine::GameObject* player = Player.get();
    if (!player) return Vector2::zero;
    const Vector3 p = Engine::TransformOf(*player).position();
    const float half = Size * Scale * 0.5f;   // half the radar's side, in world units
    // With Size 400 and Scale 2, half is 400. An object 100 units along +x and 50 along +z lands
    // at (250, 175) from the corner: 50 pixels right of the middle and 25 above it. Z is
    // subtracted because GUI y grows downward.
    return {inposition.x + ((pos.x - p.x) + half) / Scale, inposition.y + (half - (pos.z - p.z)) / Scale};
}

void RadarSystem::DrawNav(const std::vector<Engine::GameObject*>& enemylists, const Engine::Texture2D& navtexture) {
    const Engine::GameObject* player = Player.get();
    if (!player) return;
    const Vector3 p = Engine::TransformOf(*player).position();
    const Vector2 centre = Centre();
    // Blips shrink on a radar zoomed out past one unit per pixel, and never grow.
    const float k = Engine::Mathf::Max(Scale, 1.0f);
    // A 16-pixel texture is drawn 4 pixels wide at Scale 4, and still 16 at Scale 0.5.
    const float bw = static_cast<float>(navtexture.width()) / k, bh = static_cast<float>(navtexture.height()) / k;
    for (Engine::GameObject* object : enemylists) {
        if (!object || !Engine::IsAlive(*object)) continue;
        const Vector3 pos = Engine::TransformOf(*object).position();
        // The range is measured in three dimensions, so height counts here although the map
        // ignores it. Distance 100 at Scale 2 reaches 200 units.
        if (Vector3::Distance(pos, p) > Distance * Scale) continue;
        const Vector2 q = ConvertToNavPosition(pos);
        // Only blips that lie wholly inside the radar circle.
        if (!(Vector2::Distance(q, centre) + static_cast<float>(navtexture.width() / 2) < Size * 0.5f)) continue;
        Engine::GUI::DrawTexture({q.x - bw * 0.5f, q.y - bh * 0.5f, bw, bh}, &navtexture);
    }
}

void RadarSystem::OnGUI() {
    if (!Show) return;
    Engine::GUI::SetColor(ColorMult.WithAlpha(Alpha));
    const Vector2 centre = Centre();
    const float heading = transform().eulerAngles().y;
    // GUI angles turn clockwise. Facing +x is a heading of 90, and turning the map by -90 brings
    // +x from the right to the top.
    if (MapRotation) Engine::GUIUtility::RotateAroundPivot(-heading, centre);
    for (size_t i = 0; i < EnemyTag.size(); ++i) {
        if (i >= Navtexture.size() || !Navtexture[i]) {
            // One flag serves all tags, so only the first missing texture is logged instead of one
            // line per GUI pass.
            if (!_reportedMissingBlip)
                Engine::Debug::LogError(fmt::format("RadarSystem on '{}': no blip texture for tag '{}'; not shown",
                                                    name(), EnemyTag[i]));
            _reportedMissingBlip = true;
            continue;
        }
        DrawNav(Engine::Object::FindGameObjectsWithTag(EnemyTag[i]), *Navtexture[i]);
    }
    if (NavBG) Engine::GUI::DrawTexture({inposition.x, inposition.y, Size, Size}, NavBG);
    // Undoes the map's turn, so the compass stands still on a turning map and turns on a fixed one.
    Engine::GUIUtility::RotateAroundPivot(heading, centre);
    if (const Engine::Texture2D* compass = NavCompass.get()) {
        const float x = centre.x - static_cast<float>(compass->width() / 2);
        const float y = centre.y - static_cast<float>(compass->height() / 2);
        Engine::GUI::DrawTexture({x, y, static_cast<float>(compass->width()), static_cast<float>(compass->height())},
                                 compass);
    }
}
