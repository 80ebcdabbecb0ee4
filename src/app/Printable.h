#pragma once
#include "engine/core/Printable.h"

namespace app {

using engine::Printable;

}  // namespace app
