#pragma once
// The ways the bench sends the model to the GL: all draw the same picture as drawModel.

// A name for the table and a drawing function to put in drawOffscreenModel's place.
struct ModelRoute {
    const char* name;
    void (*draw)();
};

// Client arrays from program memory (drawModel, as the program draws it), a display list and
// buffer objects.
constexpr int MODEL_ROUTE_COUNT = 3;
extern const ModelRoute MODEL_ROUTES[MODEL_ROUTE_COUNT];

// Builds the display list and the buffer objects the other routes draw from. Needs a context and
// loadBufferAndQueryEntryPoints's buffer-object functions.
void createModelRoutes();
// Deletes what createModelRoutes built.
void releaseModelRoutes();
