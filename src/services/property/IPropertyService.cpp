/*
 * Maps a key to the text its value is stored under, so changing a string here cuts off values
 * already saved under the old one.
 */
#include "services/property/IPropertyService.h"

namespace Services::Property {

std::string IPropertyService::KeyName(Key key) {
    // There is no default case, which lets a compiler that checks enum switches report a key added
    // without a name.
    switch (key) {
    case Key::NextShowingAdsDateTime: return "NextShowingAdsDateTime";
    case Key::Diamonds: return "Diamonds";
    case Key::Score: return "Score";
    case Key::Missiles: return "Missiles";
    case Key::Bullets: return "Bullets";
    case Key::Level: return "Level";
    case Key::LevelUnlock: return "LevelUnlock";
    case Key::RateUs: return "RateUs";
    case Key::Control: return "Control";
    case Key::SwordSelected: return "SwordSelected";
    case Key::Sword1Unlock: return "Sword1Unlock";
    case Key::Sword2Unlock: return "Sword2Unlock";
    case Key::GyroEnabled: return "GyroEnabled";
    case Key::Sensitivity: return "Sensitivity";
    case Key::SoundEnabled: return "SoundEnabled";
    case Key::Speed: return "Speed";
    }
    // A number cast to Key without an enumerator ends up here: 2 gives "2".
    return std::to_string(static_cast<int32_t>(key));
}

} // namespace Services::Property
