/*
 * Start only launches the asynchronous check and returns; the callback does the rest, and its
 * early return on success leaves the error log for every other status.
 */
#include "core/CrashReportInit.h"

#include "platform/sdk/CrashReporter.h"
#include "platform/runtime/Debug.h"

void CrashReportInit::Start() {
    using Engine::CrashReporter;
    CrashReporter::CheckAndFixDependenciesAsync([](CrashReporter::DependencyStatus status) {
        if (status == CrashReporter::DependencyStatus::Available) {
            CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
            return;
        }
        Engine::Debug::LogError(
            fmt::format("Could not resolve all Beacon dependencies: {}", CrashReporter::StatusName(status)));
    });
}
