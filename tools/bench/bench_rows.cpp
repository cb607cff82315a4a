/*
 * Turns the fixed register of row kinds into the list of rows to measure on one driver. planRows
 * walks ROW_KINDS in order, drops a kind that needs multisample textures the driver lacks, and
 * multiplies what is left by its choices, sample counts and model routes. Each combination gets
 * its name last, once the values that the name shows are set. Nothing is kept between calls, so
 * the result follows from the RowDriver and the constant tables.
 */
#include "bench_rows.h"

#include "resolve/resolve_kernels.h"

#include <cstdio>

// The order here is the order of the rows. The four flags that end an entry are msaa,
// multisampleTextures, lens and needsMultisampleTextures; the compiler accepts them in any order,
// so a swap goes unnoticed.
const RowKind ROW_KINDS[ROW_KIND_COUNT] = {
    {"MSAA on (multisample textures)", RowRoutes::Each, RowSamples::Program, RowChoice::Defaults,
     true, true, false, true},
    {"MSAA on (multisample renderbuffers)", RowRoutes::Each, RowSamples::Program,
     RowChoice::Defaults, true, false, false, false},
    {"MSAA off", RowRoutes::Each, RowSamples::Program, RowChoice::Defaults, false, true, false,
     false},
    {"lens shown (multisample textures)", RowRoutes::Program, RowSamples::Program,
     RowChoice::Defaults, true, true, true, true},
    {"MSAA on (@N@ samples)", RowRoutes::Program, RowSamples::EachOffered, RowChoice::Defaults,
     true, true, false, false},
    {"resolve alone (@N@ samples)", RowRoutes::None, RowSamples::EachOffered, RowChoice::Defaults,
     true, true, false, false},
    {"shading @S@", RowRoutes::Program, RowSamples::Program, RowChoice::EachShadingMode, true, true,
     false, false},
    {"shader resolve: @K@ (radius @R@ px)", RowRoutes::Program, RowSamples::Program,
     RowChoice::EachKernel, true, true, false, true},
};

namespace {

// Replaces the first occurrence of the mark and leaves a name without it alone, so a caller can
// try marks that the name may not hold.
void put(std::string& name, const std::string& mark, const std::string& value) {
    const size_t at = name.find(mark);
    if (at != std::string::npos) {
        name.replace(at, mark.size(), value);
    }
}

// The radius as short as it reads: 0.5, 1, 1.5.
std::string radiusText(double radius) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", radius);
    return text;
}

std::string configurationOf(const RowKind& kind, const PlannedRow& row) {
    std::string name = kind.configuration;
    put(name, "@N@", std::to_string(row.requestedSamples));
    put(name, "@S@", shadingModeName(row.shading));
    // A kernel of -1 means the blit and must not index RESOLVE_KERNELS.
    if (row.kernel >= 0) {
        put(name, "@K@", RESOLVE_KERNELS[row.kernel].name);
        put(name, "@R@", radiusText(row.radius));
    }
    return name;
}

// The shading and resolve of each row of the kind that the driver runs: the defaults alone, or
// one row for each choice.
std::vector<PlannedRow> choicesOf(const RowKind& kind, const RowDriver& driver) {
    std::vector<PlannedRow> choices;
    switch (kind.choice) {
        case RowChoice::Defaults:
            choices.emplace_back();
            break;
        case RowChoice::EachShadingMode:
            // Starts past the centre mode, which the Defaults rows already use.
            for (int mode = SHADING_AT_PIXEL_CENTRE + 1; mode < SHADING_MODE_COUNT; ++mode) {
                if (driver.shadingModes[mode]) {
                    choices.emplace_back();
                    choices.back().shading = mode;
                }
            }
            break;
        case RowChoice::EachKernel:
            for (std::size_t kernel = 0; driver.shaderResolve && kernel < RESOLVE_KERNEL_COUNT;
                 ++kernel) {
                choices.emplace_back();
                choices.back().kernel = static_cast<int>(kernel);
                choices.back().radius = RESOLVE_KERNELS[kernel].defaultRadius;
            }
            break;
    }
    return choices;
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
    // One null route rather than an empty list, so that the innermost loop of planRows still makes
    // a row when no model is drawn.
    return {nullptr};
}

}  // namespace

std::vector<PlannedRow> planRows(const RowDriver& driver) {
    std::vector<PlannedRow> rows;
    for (const RowKind& kind : ROW_KINDS) {
        if (kind.needsMultisampleTextures && !driver.multisampleTextures) {
            continue;
        }
        const std::vector<int> counts = kind.samples == RowSamples::Program
                                            ? std::vector<int>{driver.programSamples}
                                            : driver.sampleCounts;
        // The routes vary fastest, so the rows of one configuration come out next to each other.
        // An EachOffered kind with three counts and one route gives three rows; with no counts
        // offered it gives none.
        for (const PlannedRow& choice : choicesOf(kind, driver)) {
            for (int samples : counts) {
                for (const ModelRoute* route : routesOf(kind)) {
                    PlannedRow row = choice;
                    row.route = route;
                    row.msaa = kind.msaa;
                    row.multisampleTextures = kind.multisampleTextures;
                    row.lens = kind.lens;
                    row.requestedSamples = samples;
                    row.configuration = configurationOf(kind, row);
                    rows.push_back(row);
                }
            }
        }
    }
    return rows;
}
