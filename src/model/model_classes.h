#pragma once

#include "persistence/object.h"

namespace vemo {

// Every stored class of the model, by the names the files hold.
const ClassRegistry& ModelClasses();

}  // namespace vemo
