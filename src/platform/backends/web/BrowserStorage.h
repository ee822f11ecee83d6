#pragma once
// The save folder of the browser build lives in memory and is kept in the browser's IndexedDB: the
// page reads it back before the game starts (web/page.js) and Persist writes it through after every
// save. When the browser refuses storage (private browsing, no quota), the game plays on and says
// once that progress will not be kept.

namespace Engine::BrowserStorage {

// Starts writing the save folder to IndexedDB (it completes in the background; saves made while one
// write runs are written by the next).
void Persist();

// False when the browser refused the storage at start or on a later write.
bool Available();

// Logs the refusal, once per run; Persist calls it too.
void ReportIfRefused();

} // namespace Engine::BrowserStorage
