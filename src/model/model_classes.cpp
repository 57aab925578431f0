#include "model/model_classes.h"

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
        return r;
    }();
    return registry;
}

}  // namespace vemo
