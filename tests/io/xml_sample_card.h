/*
 * Builds the card shared by the XML tests, in three layers. The first has density 63, two threads
 * and a circular and an angular transformation. The second is left as AddNewLayer makes it, and
 * the third has density 88, one pin and a Bézier transformation. The bobbins total 2 + 3 + 4 = 9.
 */
#pragma once

#include <memory>

#include "model/angular_trans.h"
#include "model/bezier_trans.h"
#include "model/circular_trans.h"
#include "model/document.h"
#include "model/layer_operations.h"
#include "model/thread.h"

namespace vemo {

// A card holding what the XML form carries: three layers with both canvas types, threads of
// every pin attribute (the old masked type 7, a negative flags word), an empty layer, every
// kind of transformation.
inline std::unique_ptr<CVemoDoc> XmlSampleCard() {
    auto doc = std::make_unique<CVemoDoc>();
    doc->SetTitle("Fond & bordure <#F> #B");
    doc->SetDisplayName("carte.vemo");
    CLayer& first = doc->Layer(0);
    first.SetCanvasType(kCanvasTrennes);
    first.SetCanvasDensity(63);
    auto thread = std::make_unique<CVemoThread>(2);
    const uint32_t flags[] = {0, 3, 0x8003, 7, 0x4002, 0xFFFFFFFF, 0x8000, 8};
    int32_t x = 100;
    for (uint32_t f : flags) {
        // x steps by 90 from 100 and y = -200 - x/2, so the first pins are (100, -250) and (190,
        // -295); the distance is x % 16, which is 4 for the first pin.
        CPin pin(x, -200 - x / 2, 0, x % 16, false);
        // The whole flags word is overwritten after construction, so raw values such as 0xFFFFFFFF
        // are stored as they stand.
        pin.flags = f;
        thread->AddPin(pin);
        x += 90;
    }
    first.AddThread(std::move(thread));
    auto ladder = std::make_unique<CVemoThread>(3);
    ladder->AddPin(CPin(-40, 25, 6, 15, false));
    ladder->AddPin(CPin(2500, -3100, 1, 0, true));
    first.AddThread(std::move(ladder));
    auto circular = std::make_unique<CCircularTrans>(first, true);
    circular->SetCentre({50, -1485});
    circular->SetAngles(45, -45);
    circular->SetRadii(50, 650);
    first.AddTransformation(std::move(circular));
    auto angular = std::make_unique<CAngularTrans>(first, false);
    angular->SetAngle(60);
    first.AddTransformation(std::move(angular));
    AddNewLayer(*doc);
    AddNewLayer(*doc);
    CLayer& third = doc->Layer(2);
    third.SetCanvasDensity(88);
    auto single = std::make_unique<CVemoThread>(4);
    single->AddPin(CPin(700, -700, 5, 2, false));
    third.AddThread(std::move(single));
    auto bezier = std::make_unique<CBezierTrans>(third, false);
    bezier->SetPolygons({{0, 0}, {-50, -200}, {0, -400}}, {{700, 0}, {700, -500}});
    third.AddTransformation(std::move(bezier));
    return doc;
}

}  // namespace vemo
