/*
 * Builds a thumbnail's object tree from the root down and stores each piece in the matching
 * CharThumb field. The thumbnail, its button and its canvas group sit on the root, while the
 * pictures, labels and markers are children made by one local helper. The returned component
 * belongs to the root object, so a caller reaches the whole tree through it.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/ui/CharThumb.h"
#include "game/ui/DKButton.h"
#include "game/ui/UIProgressBar.h"

// A character thumbnail as the designer builds its template: picture, border, power label,
// progress bar, three stars, button, check mark, lock icon, red dot and a canvas group, with a
// grey-scale material whose "_BW" starts at 0.5. Built outside every scene, so screens copy it.
inline CharThumb* MakeThumbTemplate(const std::string& name = "Thumb", bool withProgressBar = true) {
    engine::Object* root = engine::Object::CreateTemplate(name);
    root->AddComponent<engine::RectTransform>();
    auto* thumb = root->AddComponent<CharThumb>();
    // Without a parent the new object goes directly under the root. Its RectTransform is added
    // first, which is why CharImageTransform can be fetched from the finished image below.
    const auto child = [&](const char* childName, engine::Object* parent = nullptr) {
        engine::Object* o = engine::Object::Create(childName, (parent ? parent : root)->transform());
        o->AddComponent<engine::RectTransform>();
        return o;
    };
    thumb->CharImage = child("CharImage")->AddComponent<engine::Image>();
    thumb->CharImageTransform = thumb->CharImage->GetComponent<engine::RectTransform>();
    thumb->CharBorderImage = child("Border")->AddComponent<engine::Image>();
    thumb->PowerText = child("Power")->AddComponent<engine::Text>();
    // When false, neither the bar nor its fill is created and this function leaves ProgressBar
    // unassigned.
    if (withProgressBar) {
        engine::Object* bar = child("ProgressBar");
        thumb->ProgressBar = bar->AddComponent<UIProgressBar>();
        thumb->ProgressBar->FillChunk = child("Fill", bar)->AddComponent<engine::Image>();
    }
    engine::Object* stars = child("Stars");
    thumb->StarsContainer = stars;
    // All three are named "Star", so their position in EnabledStars tells them apart, not their
    // name.
    for (int i = 0; i < 3; ++i) thumb->EnabledStars.emplace_back(child("Star", stars));
    thumb->Button = root->AddComponent<DKButton>();
    thumb->Checkmark = child("Checkmark");
    thumb->LockIcon = child("Lock");
    engine::Object* badge = child("RedBadge");
    thumb->RedBadge = badge->AddComponent<RedBadgeComponent>();
    // The dot is a child of the badge, so it can be switched off while the component's own object
    // stays active.
    thumb->RedBadge->RedBadgeObject = child("Dot", badge);
    thumb->CanvasGroup = root->AddComponent<engine::CanvasGroup>();
    thumb->UnlockedColor = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    thumb->LockedColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    thumb->SelectedAlpha = 0.6f;
    thumb->SoftLockedAlpha = 0.3f;
    // Each call makes its own material, so changing "_BW" on one template's material leaves a
    // separately built template at 0.5.
    thumb->BlackAndWhiteMaterial = std::make_shared<engine::Material>("UI/BlackAndWhite");
    thumb->BlackAndWhiteMaterial->SetFloat("_BW", 0.5f);
    return thumb;
}
