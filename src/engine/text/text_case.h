#pragma once
// Case mapping, case-blind search and collation live in unicode.h; this name
// stays for the code that already includes it.
#include "engine/text/unicode.h"
