#pragma once

// rurozu: Jw_cad drawings (.jww, .jws, .jwc, .jwk) read, drawn and converted.
#include "rurozu/document.h"
#include "rurozu/entities.h"
#include "rurozu/error.h"
