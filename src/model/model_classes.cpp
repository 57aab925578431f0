#include "model/model_classes.h"

#include "model/angular_trans.h"
#include "model/arc_pattern.h"
#include "model/bezier_pattern.h"
#include "model/bezier_trans.h"
#include "model/circular_trans.h"
#include "model/group_pattern.h"
#include "model/image.h"
#include "model/layer.h"
#include "model/line_pattern.h"
#include "model/thread.h"

namespace vemo {

const ClassRegistry& ModelClasses() {
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        r.Register(&CLayer::kClass);
        r.Register(&CVemoThread::kClass);
        r.Register(&CImage::kClass);
        r.Register(&CVemoPattern::kClass);
        r.Register(&CLinePattern::kClass);
        r.Register(&CArcPattern::kClass);
        r.Register(&CBezierPattern::kClass);
        r.Register(&CGroupPattern::kClass);
        r.Register(&CTransformation::kClass);
        r.Register(&CCircularTrans::kClass);
        r.Register(&CBezierTrans::kClass);
        r.Register(&CAngularTrans::kClass);
        return r;
    }();
    return registry;
}

}  // namespace vemo
