/*
 * The one global hook table; each hook starts null.
 */
#include "world/world_hooks.h"

WorldHooks worldHooks;
