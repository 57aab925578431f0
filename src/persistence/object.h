#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vemo {

class Archive;
class CObject;

// Schema numbers carry this bit when a class accepts files written with another schema.
constexpr uint32_t kVersionableSchema = 0x80000000u;
// Schema of a class that has no archive record of its own.
constexpr uint32_t kNoSchema = 0xFFFFu;

// Run-time class information: the name written in class records, the schema, the factory
// that makes an empty object for reading, and the base class for kind tests.
struct RuntimeClass {
    const char* name;
    uint32_t schema;
    std::unique_ptr<CObject> (*create)();
    const RuntimeClass* base;

    bool IsDerivedFrom(const RuntimeClass* other) const;
    bool IsSerializable() const {
        return create != nullptr && (schema & ~kVersionableSchema) != kNoSchema;
    }
    uint32_t FileSchema() const { return schema & ~kVersionableSchema; }
    bool IsVersionable() const { return (schema & kVersionableSchema) != 0; }
};

// Root of every model class that is stored through the archive.
class CObject {
public:
    static const RuntimeClass kClass;

    virtual ~CObject() = default;
    virtual const RuntimeClass* GetRuntimeClass() const { return &kClass; }
    // Writes or reads the object's own record, by the archive's direction.
    virtual void Serialize(Archive& ar) = 0;

    bool IsKindOf(const RuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
};

// Maps the class names found in files to their run-time classes. Readers look classes up here;
// a name that is not registered is an unknown class.
class ClassRegistry {
public:
    // A second class of the same name replaces the first (a built class its placeholder).
    void Register(const RuntimeClass* cls);
    const RuntimeClass* Find(std::string_view name) const;

private:
    std::vector<const RuntimeClass*> classes_;
};

}  // namespace vemo

// In a class body: the run-time class of a stored class.
#define VEMO_DECLARE_SERIAL(Class)                                 \
public:                                                            \
    static const ::vemo::RuntimeClass kClass;                      \
    const ::vemo::RuntimeClass* GetRuntimeClass() const override { \
        return &kClass;                                            \
    }

// In the class's source file. Schema may include kVersionableSchema.
#define VEMO_IMPLEMENT_SERIAL(Class, Base, Schema)                                      \
    const ::vemo::RuntimeClass Class::kClass{                                           \
        #Class, (Schema),                                                               \
        []() -> std::unique_ptr<::vemo::CObject> { return std::make_unique<Class>(); }, \
        &Base::kClass};
