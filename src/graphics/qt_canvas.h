#pragma once

#include "graphics/canvas.h"
