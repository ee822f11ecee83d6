// The stored forms of a date-time: the text of a saved entry (a signed decimal) and the 64-bit binary
// form it holds. Whatever the bytes, a decode either fails with FormatError or gives a value that
// encodes back to a form that decodes to the same value.
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "services/property/DateTime.h"
#include "services/property/FormatError.h"
#include "services/property/PrefsPropertyService.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using Services::Property::DateTime;
using Services::Property::FormatError;

namespace {

void CheckRoundTrip(const DateTime& value) {
    const DateTime back = DateTime::FromBinary(value.ToBinary());
    if (!(back == value)) std::abort();
    if (value.ToString().empty()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A zone with daylight saving, so local values meet the repeated and the skipped hour.
    setenv("TZ", "Europe/Berlin", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= sizeof(int64_t)) {
        int64_t binary = 0;
        std::memcpy(&binary, data, sizeof binary);
        try {
            CheckRoundTrip(DateTime::FromBinary(binary));
        } catch (const FormatError&) {
        }
    }
    static const std::unique_ptr<Engine::PreferenceStore> store = Engine::CreateMemoryPreferenceStore();
    static Services::Property::PrefsPropertyService service;
    Engine::PlayerPrefs::Bind(store.get());
    using Key = Services::Property::IPropertyService::Key;
    store->SetString(Services::Property::IPropertyService::KeyName(Key::NextShowingAdsDateTime),
                     std::string(reinterpret_cast<const char*>(data), size));
    try {
        const auto value = service.GetDateTime(Key::NextShowingAdsDateTime, std::nullopt);
        if (!value) std::abort();
        CheckRoundTrip(*value);
    } catch (const FormatError&) {
    }
    return 0;
}
