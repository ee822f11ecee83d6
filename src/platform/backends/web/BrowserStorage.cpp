/*
 * Asks the page to write the save folder through, if it offers a hook, and warns once when the
 * page has flagged storage as refused.
 */
#include "platform/backends/web/BrowserStorage.h"

#include "platform/runtime/Debug.h"

#include <emscripten.h>

namespace Engine::BrowserStorage {

namespace {
bool g_reported = false;
} // namespace

void Persist() {
    EM_ASM({
        if (Module.contrailPersist) Module.contrailPersist();
    });
    // Only a refusal already flagged shows here, as the write finishes later.
    ReportIfRefused();
}

bool Available() {
    return EM_ASM_INT({ return Module.contrailStorageRefused ? 0 : 1; }) != 0;
}

void ReportIfRefused() {
    if (g_reported || Available()) return;
    g_reported = true;
    Debug::LogWarning("Browser: storage is refused here (private browsing?); progress will not be kept");
}

} // namespace Engine::BrowserStorage
