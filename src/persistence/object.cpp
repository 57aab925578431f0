/*
 * Holds the root class record, the base-chain kind test, and a registry that keeps run-time
 * classes in a vector searched linearly by name.
 */
#include "persistence/object.h"

#include <cstring>

namespace vemo {

const RuntimeClass CObject::kClass{"CObject", kNoSchema, nullptr, nullptr};

bool RuntimeClass::IsDerivedFrom(const RuntimeClass* other) const {
    // Compares addresses along this class and its bases, so only the same record matches, not
    // another of equal name.
    for (const RuntimeClass* c = this; c != nullptr; c = c->base) {
        if (c == other) return true;
    }
    return false;
}

void ClassRegistry::Register(const RuntimeClass* cls) {
    // A replacement keeps the place of the first registration.
    for (const RuntimeClass*& c : classes_) {
        if (std::string_view(c->name) == cls->name) {
            c = cls;
            return;
        }
    }
    classes_.push_back(cls);
}

const RuntimeClass* ClassRegistry::Find(std::string_view name) const {
    for (const RuntimeClass* c : classes_) {
        if (name == c->name) return c;
    }
    return nullptr;
}

}  // namespace vemo
