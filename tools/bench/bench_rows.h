#pragma once
// The register of the bench's rows: every kind of row its table has, in the table's order, and
// the rows they make on a driver. A new row is a new entry here.
#include "model_routes.h"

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

struct RowKind {
    const char* configuration;  // "@N@" stands for the sample count of an EachOffered row
    RowRoutes routes;
    RowSamples samples;
    bool msaa;
    bool multisampleTextures;       // the target built from them where the driver has them
    bool lens;                      // the frames with the lens shown
    bool needsMultisampleTextures;  // left out on a driver without them
};

constexpr int ROW_KIND_COUNT = 6;
extern const RowKind ROW_KINDS[ROW_KIND_COUNT];

// The sample count the program asks for, which the Program rows ask for too.
constexpr int PROGRAM_SAMPLE_COUNT = 4;

// One row of the table as planned, before it is measured.
struct PlannedRow {
    std::string configuration;
    const ModelRoute* route = nullptr;  // null for the resolve alone
    bool msaa = false;
    bool multisampleTextures = false;
    bool lens = false;
    int requestedSamples = 0;
};

// Every row of the table, in its order, for a driver that offers these sample counts.
std::vector<PlannedRow> planRows(const std::vector<int>& sampleCounts,
                                 bool driverHasMultisampleTextures);
