#pragma once
// The whole exported interface of the Talvek engine library.
#include "talvek/core.h"
#include "talvek/memory.h"
#include "talvek/strings.h"
#include "talvek/exception.h"
#include "talvek/classes.h"
#include "talvek/system.h"
#include "talvek/hasharray.h"
#include "talvek/compress.h"
#include "talvek/params.h"
#include "talvek/volume.h"
#include "talvek/volfile.h"
