#pragma once

/// Result of a foundation or library call that can fail.
enum VynLibStatus { VynLibStatusSuccess = 0, VynLibStatusFailure = -1 };
