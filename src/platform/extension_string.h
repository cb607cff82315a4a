#pragma once
// Window-system extension strings: names separated by spaces.

// True when `list` names `name` exactly; a listed name that merely begins or ends with `name`
// does not count. A null list names nothing.
bool namesExtension(const char* list, const char* name);
