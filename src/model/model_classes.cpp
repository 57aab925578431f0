#include "model/model_classes.h"

#include "model/filler.h"
#include "model/angular_trans.h"
#include "model/bezier_trans.h"
#include "model/circular_trans.h"
#include "model/image.h"
#include "model/layer.h"
#include "model/monogram.h"
#include "model/tally.h"
#include "model/text_element.h"
#include "model/thread.h"

namespace vemo {

const ClassRegistry& ModelClasses() {
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        r.Register(&CLayer::kClass);
        r.Register(&CVemoThread::kClass);
        r.Register(&CImage::kClass);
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
