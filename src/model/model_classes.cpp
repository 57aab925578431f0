#include "model/model_classes.h"

#include "model/angular_trans.h"
#include "model/bezier_trans.h"
#include "model/circular_trans.h"
#include "model/image.h"
#include "model/layer.h"
#include "model/thread.h"

namespace vemo {

const ClassRegistry& ModelClasses() {
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        r.Register(&CLayer::kClass);
        r.Register(&CVemoThread::kClass);
        r.Register(&CImage::kClass);
        r.Register(&CTransformation::kClass);
        r.Register(&CCircularTrans::kClass);
        r.Register(&CBezierTrans::kClass);
        r.Register(&CAngularTrans::kClass);
        return r;
    }();
    return registry;
}

}  // namespace vemo
