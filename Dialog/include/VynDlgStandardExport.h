#pragma once

/// Marks what the library exports; everything else stays hidden.
#define VYNDLGSTANDARD_API __attribute__((visibility("default")))
