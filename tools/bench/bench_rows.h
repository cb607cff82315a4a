#pragma once
// The register of the bench's rows: every kind of row its table has, in the table's order, and
// the rows they make on a driver. A new row is a new entry here.
#include "model_routes.h"
#include "shading/shading_mode.h"

#include <string>
#include <vector>

// The model routes a kind of row runs with.
enum class RowRoutes {
    Each,     // every route of MODEL_ROUTES, a row each
    Program,  // the program's own, client arrays (MODEL_ROUTES[0])
    None,     // no model drawn: the resolve blit alone
};

// The sample counts a kind of row asks for.
enum class RowSamples {
    Program,      // the program's own count
    EachOffered,  // every count the driver offers, a row each
};

// What a kind of row changes of the program's defaults (centre shading, the blit).
enum class RowChoice {
    Defaults,
    EachShadingMode,  // every mode but the centre's, a row each: "@S@" its name
    EachKernel,       // every kernel of the resolve's table at its default radius, a row each:
                      // "@K@" its name, "@R@" the radius
};

struct RowKind {
    const char* configuration;  // "@N@" stands for the sample count of an EachOffered row
    RowRoutes routes;
    RowSamples samples;
    RowChoice choice;
    bool msaa;
    bool multisampleTextures;       // the target built from them where the driver has them
    bool lens;                      // the frames with the lens shown
    bool needsMultisampleTextures;  // left out on a driver without them
};

constexpr int ROW_KIND_COUNT = 8;
extern const RowKind ROW_KINDS[ROW_KIND_COUNT];

// What the driver offers the rows. A row whose kind needs what it lacks is left out.
struct RowDriver {
    int programSamples = 0;         // the count the program asks for, which Program rows ask for
    std::vector<int> sampleCounts;  // every count it offers
    bool multisampleTextures = false;
    bool shadingModes[SHADING_MODE_COUNT] = {};  // the modes it runs
    bool shaderResolve = false;                  // the shader resolve runs
};

// One row of the table as planned, before it is measured.
struct PlannedRow {
    std::string configuration;
    const ModelRoute* route = nullptr;  // null for the resolve alone
    bool msaa = false;
    bool multisampleTextures = false;
    bool lens = false;
    int requestedSamples = 0;
    int shading = SHADING_AT_PIXEL_CENTRE;
    int kernel = -1;  // -1 for the blit, else an index into RESOLVE_KERNELS
    double radius = 0.0;
};

// Every row of the table, in its order, for this driver.
std::vector<PlannedRow> planRows(const RowDriver& driver);
