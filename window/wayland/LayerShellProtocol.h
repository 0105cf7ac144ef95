// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layer shell's generated glue. Its C header names an argument
// "namespace", which C++ reserves: renamed while it is read.
#include <wayland-client.h>

#define namespace surface_namespace
#include "layer-shell-client-protocol.h"
#undef namespace
