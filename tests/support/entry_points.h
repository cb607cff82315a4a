#pragma once
// Loads the real driver's extension entry points, as start-up does, without its output.

#include "app/extensions.h"
#include "driverinfo/driver_info.h"
#include "support/cout_recorder.h"

inline void loadDriverEntryPoints() {
    DriverInfo info;
    info.collect(nullptr);
    CoutRecorder quiet;
    loadExtensions(info);
}
