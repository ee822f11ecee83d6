#pragma once
// Switches crash reports on at start-up: asks the crash-report SDK to check (and fix) what it needs,
// and once that succeeds has every failure that escapes a component callback reported as fatal.
// The check completes on a worker thread; its completion touches only the SDK and the log.

#include "platform/runtime/Component.h"

class CrashReportInit : public Engine::Component {
public:
    void Start() override;
};
