#pragma once
// An X server of this test process's own, so that windows of tests running at the same time
// never cover each other: an Xvfb as large as the test server of scripts/common.sh, started on
// first use and ended with the process.

// Starts the server once and sets $DISPLAY to it for this process and the programs it starts;
// false when it does not start.
bool usePrivateXServer();
