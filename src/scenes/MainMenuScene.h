#pragma once
// The main menu, composed in code: the 3D airfield behind it, the main panel, the jet browser with
// the three jets turning on a stand, the shop and mission-group panels, settings, the exit prompt and
// the notices, every control bound by handler name to MainMenuUI (or to the shop's DeductionMoney).

namespace Engine {
class World;
class Transform;
} // namespace Engine

class MainMenuUI;
class DeductionMoney;

namespace MainMenuScene {

inline constexpr const char* kName = "MainMenu";
// The store pages the menu opens.
inline constexpr const char* kGamePageUrl = "https://play.google.com/store/apps/details?id=com.contrail.aircombat";
inline constexpr const char* kDeveloperPageUrl = "https://play.google.com/store/apps/developer?id=Contrail+Games";

void Build(Engine::World& world);

// The shop and mission-group panels (in their own file), on the overlay canvas.
void BuildShopPanels(Engine::World& world, Engine::Transform& overlay, MainMenuUI& menu, DeductionMoney& shop);
void BuildMissionPanels(Engine::World& world, Engine::Transform& overlay, MainMenuUI& menu);

} // namespace MainMenuScene
