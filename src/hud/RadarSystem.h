#pragma once
// A square radar drawn in the immediate-mode GUI pass: a top view centred on the player, world +x to
// the right and world +z up the screen, with one blip per tagged object in range (a blip texture per
// tag), the background drawn over the blips, and a compass at the centre. It is placed against a
// screen corner or edge middle chosen by PositionAlignment.

#include "hud/Alignment.h"
#include "platform/math/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/render/Texture2D.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

class RadarSystem : public Engine::Component {
public:
    Engine::Vector2 inposition;   // top-left corner on screen, GUI pixels; placed each frame
    float Size = 400.0f;          // side of the radar square, pixels
    float Distance = 100.0f;      // range factor: blips for objects within Distance · Scale world units
    float Alpha = 0.5f;
    // The blip for each entry of EnemyTag (same index); a tag without one is not shown.
    std::vector<std::shared_ptr<Engine::Texture2D>> Navtexture;
    std::vector<std::string> EnemyTag;
    std::shared_ptr<Engine::Texture2D> NavCompass;   // optional, at the centre at its own size
    std::shared_ptr<Engine::Texture2D> NavBG;        // optional, stretched over the square
    Engine::Vector2 PositionOffset;                  // pixels added to the aligned corner
    float Scale = 1.0f;                              // world units per radar pixel; 0 or less means 1
    Alignment PositionAlignment = Alignment::None;
    bool MapRotation = false;                        // the map turns with the jet's heading
    Engine::Ref<Engine::GameObject> Player;          // the centre; the radar's own object when unset
    bool Show = true;
    Engine::Color ColorMult = Engine::Color::white;  // tint; its alpha is replaced by Alpha

    // Where world position `pos` lies on the radar, in GUI pixels; (0, 0) without a player.
    Engine::Vector2 ConvertToNavPosition(const Engine::Vector3& pos) const;
    // The blips of one tag's objects, drawn with `navtexture`.
    void DrawNav(const std::vector<Engine::GameObject*>& enemylists, const Engine::Texture2D& navtexture);

protected:
    void Update() override;
    void OnGUI() override;

private:
    Engine::Vector2 Centre() const { return inposition + Engine::Vector2(Size / 2.0f, Size / 2.0f); }

    bool _reportedMissingBlip = false;
};
