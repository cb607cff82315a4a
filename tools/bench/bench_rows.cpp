#include "bench_rows.h"

const RowKind ROW_KINDS[ROW_KIND_COUNT] = {
    {"MSAA on (multisample textures)", RowRoutes::Each, RowSamples::Program, true, true, false,
     true},
    {"MSAA on (multisample renderbuffers)", RowRoutes::Each, RowSamples::Program, true, false,
     false, false},
    {"MSAA off", RowRoutes::Each, RowSamples::Program, false, true, false, false},
    {"lens shown (multisample textures)", RowRoutes::Program, RowSamples::Program, true, true, true,
     true},
    {"MSAA on (@N@ samples)", RowRoutes::Program, RowSamples::EachOffered, true, true, false,
     false},
    {"resolve alone (@N@ samples)", RowRoutes::None, RowSamples::EachOffered, true, true, false,
     false},
};

namespace {

std::string configurationOf(const RowKind& kind, int samples) {
    std::string name = kind.configuration;
    const std::string mark = "@N@";
    const size_t at = name.find(mark);
    if (at != std::string::npos) {
        name.replace(at, mark.size(), std::to_string(samples));
    }
    return name;
}

std::vector<const ModelRoute*> routesOf(const RowKind& kind) {
    switch (kind.routes) {
        case RowRoutes::Each: {
            std::vector<const ModelRoute*> all;
            for (const ModelRoute& route : MODEL_ROUTES) {
                all.push_back(&route);
            }
            return all;
        }
        case RowRoutes::Program:
            return {&MODEL_ROUTES[0]};
        case RowRoutes::None:
            break;
    }
    return {nullptr};
}

}  // namespace

std::vector<PlannedRow> planRows(const std::vector<int>& sampleCounts,
                                 bool driverHasMultisampleTextures) {
    std::vector<PlannedRow> rows;
    for (const RowKind& kind : ROW_KINDS) {
        if (kind.needsMultisampleTextures && !driverHasMultisampleTextures) {
            continue;
        }
        const std::vector<int> counts = kind.samples == RowSamples::Program
                                            ? std::vector<int>{PROGRAM_SAMPLE_COUNT}
                                            : sampleCounts;
        for (int samples : counts) {
            for (const ModelRoute* route : routesOf(kind)) {
                PlannedRow row;
                row.configuration = configurationOf(kind, samples);
                row.route = route;
                row.msaa = kind.msaa;
                row.multisampleTextures = kind.multisampleTextures;
                row.lens = kind.lens;
                row.requestedSamples = samples;
                rows.push_back(row);
            }
        }
    }
    return rows;
}
