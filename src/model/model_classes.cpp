#include "model/model_classes.h"

#include "model/angular_trans.h"
#include "model/arc_pattern.h"
#include "model/bezier_pattern.h"
#include "model/bezier_trans.h"
#include "model/circular_trans.h"
#include "model/filler.h"
#include "model/group_pattern.h"
#include "model/image.h"
#include "model/layer.h"
#include "model/line_pattern.h"
#include "model/monogram.h"
#include "model/tally.h"
#include "model/text_element.h"
#include "model/thread.h"

namespace vemo {

namespace {

constexpr uint32_t kSchema1 = 1 | kVersionableSchema;

// The classes of the format whose element class is not built yet: known by name and schema but
// without a factory, so reading one fails as an unknown class ("Format de fichier inattendu.").
// Building a class moves its name from here to the list in ModelClasses.
const RuntimeClass kNotBuilt[] = {
    {"CVemoPattern", kSchema1, nullptr, &CObject::kClass},
    {"CLinePattern", kSchema1, nullptr, &CObject::kClass},
    {"CBezierPattern", kSchema1, nullptr, &CObject::kClass},
    {"CGroupPattern", kSchema1, nullptr, &CObject::kClass},
    {"CArcPattern", kSchema1, nullptr, &CObject::kClass},
    {"CVemoFiller", kSchema1, nullptr, &CObject::kClass},
    {"CPointEsprit", kSchema1, nullptr, &CObject::kClass},
    {"CPointEspritBouton", kSchema1, nullptr, &CObject::kClass},
    {"CPointEspritOvale", kSchema1, nullptr, &CObject::kClass},
    {"CPointEspritTriangle", kSchema1, nullptr, &CObject::kClass},
    {"CPointEspritCarre", kSchema1, nullptr, &CObject::kClass},
    {"CPointEspritLosange", kSchema1, nullptr, &CObject::kClass},
    {"CPointEspritCroissant", kSchema1, nullptr, &CObject::kClass},
    {"CMonogramme", kSchema1, nullptr, &CObject::kClass},
    {"CText", kSchema1, nullptr, &CObject::kClass},
};

}  // namespace

// Every class name of the format, from this one place. A built class registered after its
// placeholder replaces it.
const ClassRegistry& ModelClasses() {
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        for (const RuntimeClass& c : kNotBuilt) r.Register(&c);
        r.Register(&CLayer::kClass);
        r.Register(&CVemoThread::kClass);
        r.Register(&CImage::kClass);
        r.Register(&CVemoPattern::kClass);
        r.Register(&CLinePattern::kClass);
        r.Register(&CArcPattern::kClass);
        r.Register(&CBezierPattern::kClass);
        r.Register(&CGroupPattern::kClass);
        for (const RuntimeClass* c :
             {&CVemoFiller::kClass, &CPointEsprit::kClass, &CPointEspritBouton::kClass,
              &CPointEspritOvale::kClass, &CPointEspritTriangle::kClass, &CPointEspritCarre::kClass,
              &CPointEspritLosange::kClass, &CPointEspritCroissant::kClass, &CMonogramme::kClass,
              &CText::kClass})
            r.Register(c);
        r.Register(&CTransformation::kClass);
        r.Register(&CCircularTrans::kClass);
        r.Register(&CBezierTrans::kClass);
        r.Register(&CAngularTrans::kClass);
        return r;
    }();
    return registry;
}

}  // namespace vemo
