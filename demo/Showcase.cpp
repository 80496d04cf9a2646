/*
 * Builds one screen that shows the UI widgets in front of a small animated world, all from code.
 * Small helpers create a rectangle, add an image or label and hand back the component, and the
 * scene builder stacks panels from them. Sprites of the widgets are optional: a helper or its
 * caller looks at whether one was found and otherwise sets a flat color. Once built, a driver
 * component on the canvas animates the slider, ring and typewriter through pointers the builder
 * gives it, while button clicks write to one shared label.
 */
#include "demo/Showcase.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"

namespace demo {

using namespace engine;

namespace {

// A sprite from assets/sprites/ when it exists (without an error line when it does not).
SpritePtr OptionalSprite(const std::string& path) {
    std::string base = SpriteLibrary::Root() + "/" + path;
    // Either file type is enough. With neither, the result is null, which callers take as the sign
    // to use a flat color.
    if (!std::filesystem::exists(base + ".svg") && !std::filesystem::exists(base + ".png")) return nullptr;
    return SpriteLibrary::Get(path);
}

// The cast is unchecked, so the object must have been made with a RectTransform, as ui::CreateRect
// does for the objects here.
RectTransform* RT(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A rectangle placed from the top-left of its parent: x, y down from the top, width, height.
GameObject* Box(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    GameObject* go = ui::CreateRect(name, parent);
    // Callers count y downwards, while the anchored position counts upwards from the top edge,
    // hence the sign change: y = 176 is placed at -176.
    RT(go)->Place({0, 1}, {0, 1}, {x, -y}, {w, h});
    return go;
}

Image* AddImage(GameObject* go, const std::string& sprite, Color c, bool sliced = true) {
    auto* img = go->AddComponent<Image>();
    // The sprite may be null here. The image is still added and returned, so a caller can test
    // sprite() and replace the color.
    img->SetSprite(OptionalSprite(sprite));
    img->SetColor(c);
    // Slicing needs a border in the sprite. A sprite without one keeps the default type even when
    // the caller asked for slicing.
    if (sliced && img->sprite() && img->sprite()->hasBorder()) img->SetType(Image::Type::Sliced);
    return img;
}

Text* AddLabel(GameObject* go, const std::string& text, const std::string& font, int size, TextAnchor align,
               Color c = Color::White(), bool bold = false) {
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFont(font);
    t->SetFontSize(size);
    t->SetAlignment(align);
    t->SetColor(c);
    if (bold) t->SetFontStyle(Text::FontStyle::Bold);
    return t;
}

Text* Label(const std::string& name, Transform* parent, float x, float y, float w, float h, const std::string& text,
            int size, TextAnchor align = TextAnchor::MiddleLeft, const std::string& font = "Font/en",
            Color c = Color::White(), bool bold = false) {
    return AddLabel(Box(name, parent, x, y, w, h), text, font, size, align, c, bold);
}

const Color kPanel = Color::FromHex("#141A3D").WithAlpha(0.92f);
const Color kBorder = Color::FromHex("#3A4A9A");
const Color kCyan = Color::FromHex("#5EF2FF");
const Color kMuted{0.72f, 0.76f, 0.92f, 1.f};

// A panel: the authored panel sprite, or a bordered flat panel drawn from two rectangles.
GameObject* Panel(const std::string& name, Transform* parent, float x, float y, float w, float h,
                  const std::string& title) {
    GameObject* go = Box(name, parent, x, y, w, h);
    if (OptionalSprite("ui/panel")) {
        AddImage(go, "ui/panel", Color::White());
    } else {
        go->AddComponent<Image>()->SetColor(kBorder);
        GameObject* inner = ui::CreateRect("Fill", go->transform());
        // The fill is inset by 2 on each side, and the strip of the outer rectangle left visible
        // around it is the border.
        RT(inner)->Stretch({2, 2}, {2, 2});
        inner->AddComponent<Image>()->SetColor(kPanel);
    }
    // 36 units stay free on both sides, so a 984 wide panel gets a 912 wide title. An empty title
    // adds no object.
    if (!title.empty()) Label("Title", go->transform(), 36, 20, w - 72, 48, title, 32, TextAnchor::MiddleLeft, "Font/en", kCyan, true);
    return go;
}

Button* MakeButton(const std::string& name, Transform* parent, float x, float y, float w, float h,
                   const std::string& text, const std::string& sprite, Color tint = Color::White()) {
    GameObject* go = Box(name, parent, x, y, w, h);
    Image* img = AddImage(go, sprite, tint);
    // The fallback red replaces the caller's tint, which is meant for the sprite.
    if (!img->sprite()) img->SetColor(Color::FromHex("#FF5A5E"));
    auto* b = go->AddComponent<Button>();
    // The state colors below act on the target graphic, so it has to be the button's own image and
    // not the label added later.
    b->SetTargetGraphic(img);
    // Clearly different tints, so the states read at a glance.
    ColorBlock cb;
    // Normal stays below full brightness to leave room for the highlighted state, at 1, to look
    // brighter.
    cb.normalColor = {0.9f, 0.9f, 0.9f, 1.f};
    cb.highlightedColor = {1.f, 1.f, 1.f, 1.f};
    cb.pressedColor = {0.62f, 0.62f, 0.66f, 1.f};
    cb.selectedColor = {0.96f, 0.96f, 0.96f, 1.f};
    cb.disabledColor = {0.45f, 0.45f, 0.55f, 0.55f};
    b->SetColors(cb);
    GameObject* lab = ui::CreateRect("Text", go->transform());
    RT(lab)->Stretch({12, 8}, {12, 12});
    AddLabel(lab, text, "Font/en", 32, TextAnchor::MiddleCenter, Color::White(), true);
    return b;
}

// A tap on the typewriter line shows all of it at once.
class CompleteOnClick : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override {
        // Looks on its own object, so it must sit beside the typewriter. Without one a click does
        // nothing.
        if (auto* tw = GetComponent<TypewriterText>()) tw->Complete();
    }
};

// Drives the live parts: the slider sways, the typewriter restarts, the counters update.
class ShowcaseDriver : public Component {
public:
    // The builder fills these pointers after adding the component. The driver does not own the
    // objects, and Update skips a part whose pointer is null.
    Slider* slider = nullptr;
    Text* sliderLabel = nullptr;
    Image* radial = nullptr;
    Text* ringText = nullptr;
    TypewriterText* typewriter = nullptr;
    std::string typeText;
    // Time at which the typewriter starts again; a negative value means no restart is pending.
    float restartAt = -1.f;

    void Start() override {
        // Runs once at the beginning and again from Update for each restart, so it must stay
        // repeatable.
        if (!typewriter) return;
        Text* label = typewriter->GetComponent<Text>();
        // The full text goes in first because the duration is taken from its character count: 30
        // characters give 3 seconds. The object must carry a Text beside the typewriter.
        label->SetText(typeText);
        // One character per 0.1 s, then a pause and again.
        typewriter->Play(float(label->characterCount()) / 10.f, [this] { restartAt = float(Time::time()) + 2.f; });
    }
    void Update() override {
        float t = float(Time::time());
        // The sway stops while the user holds the slider, or it would fight the drag. It swings
        // between 0.32 and 0.92 and follows the clock, so on release the value jumps to where the
        // sine is by then.
        if (slider && slider->currentSelectionState() != Selectable::SelectionState::Pressed)
            slider->SetValue(0.62f + 0.3f * std::sin(t * 0.8f));
        if (sliderLabel && slider) {
            char buf[32];
            // Rounds instead of cutting off, so 0.628 reads 63%. It runs during a drag too, which
            // keeps the label in step with the user's value.
            std::snprintf(buf, sizeof buf, "%d%%", int(std::lround(slider->value() * 100.f)));
            sliderLabel->SetText(buf);
        }
        // The factors give 0.5 plus or minus 0.4, so the ring moves between 0.1 and 0.9 and its
        // number between 10 and 90.
        if (radial) radial->SetFillAmount(0.5f + 0.5f * std::sin(t * 1.3f + 1.2f) * 0.8f);
        if (radial && ringText) ringText->SetText(std::to_string(int(std::lround(radial->fillAmount() * 100.f))));
        if (typewriter && restartAt >= 0 && t >= restartAt) {
            // Cleared before the restart so that the next frame does not start the text again. The
            // finish callback sets it anew.
            restartAt = -1.f;
            Start();
        }
    }
};

// The world behind the canvas: a camera over a stage background, a beam with sparks at its tip,
// and a looping track.
void BuildShowcaseWorld() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color::FromHex("#0B1030"));

    GameObject* bg = GameObject::Create("Background");
    auto* bgr = bg->AddComponent<SpriteRenderer>();
    // World sprites are fetched directly, without the existence test the widgets use, and have no
    // flat color to fall back on.
    bgr->SetSprite(SpriteLibrary::Get("bg/stage1"));
    bgr->SetDrawMode(SpriteRenderer::DrawMode::Tiled);
    bgr->SetSize({7.2f, 12.8f});
    // Far below the other sorting orders, so the stage stays behind the beam and the sparks.
    bgr->SetSortingOrder(-100);

    // Beam along +x at the height of the heading (y 104 px from the top = 5.7 units).
    GameObject* beam = GameObject::Create("Beam");
    beam->transform()->SetPosition({0.3f, 5.7f, 0});
    // Turning by -90 degrees maps the local up axis to world +x, so lengths along the beam are
    // given as y from here on.
    beam->transform()->SetLocalEulerAngles({0, 0, -90});
    auto* br = beam->AddComponent<SpriteRenderer>();
    br->SetSprite(SpriteLibrary::Get("shell/laser_body"));
    br->SetDrawMode(SpriteRenderer::DrawMode::Tiled);
    br->SetSize({0.43f, 2.9f});
    // The beam gets a material of its own, since the callback below changes its offset every
    // frame.
    br->SetMaterial(std::make_shared<Material>(Material::Kind::ScrollTexture));
    // The texture runs along the beam: its offset goes back two tiles a second.
    Scheduler::EveryFrame(OwnerToken(br), [br] {
        Material& m = br->GetMaterial();
        float v = m.GetFloat("_ScrollY") - 2.f * Time::deltaTime();
        // Subtracting the floor keeps the offset from 0 up to 1, also for negative values: -0.03
        // becomes 0.97. Without the wrap it would grow without limit and lose precision.
        m.SetFloat("_ScrollY", v - std::floor(v));
    });
    GameObject* tip = GameObject::Create("Tip", beam->transform());
    // Local y 2.9 is the beam's length. With the rotation it lands at world x = 0.3 + 2.9 = 3.2.
    tip->transform()->SetLocalPosition({0, 2.9f, 0});
    tip->AddComponent<SpriteRenderer>()->SetSprite(SpriteLibrary::Get("shell/laser_tip"));

    GameObject* sparks = GameObject::Create("Sparks");
    // Just past the tip at x = 3.2. The sparks are not a child of the beam, so moving or
    // lengthening the beam means changing this position too.
    sparks->transform()->SetPosition({3.25f, 5.7f, 0});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->main.duration = 0.6f;
    ps->main.looping = true;
    ps->main.startLifetime = {0.35f, 0.7f};
    ps->main.startSpeed = {1.5f, 3.5f};
    ps->main.startSize = {0.12f, 0.3f};
    ps->main.maxParticles = 120;
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    // No steady stream: the particles come from the burst below, repeated by the loop. Lifetimes
    // reach 0.7 s against a loop of 0.6 s, so late sparks of one round meet the next.
    ps->emission.rateOverTime = 0.f;
    ps->emission.bursts.push_back({0.f, 18, 26, 1, 0.01f, 1.f});
    ps->shape.shapeType = ParticleSystem::ShapeType::Circle;
    ps->shape.radius = 0.05f;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(1.f, 0.f);
    ps->colorOverLifetime.enabled = true;
    // The last two keys share one color and differ in alpha, so the sparks fade out without a
    // shift in hue.
    ps->colorOverLifetime.color.keys = {{0.f, Color::FromHex("#FFFFFF")}, {0.4f, Color::FromHex("#5EF2FF")},
                                        {1.f, Color::FromHex("#5EF2FF00")}};
    ps->renderer.sprite = SpriteLibrary::Get("effect/spark");
    ps->renderer.additive = true;
    ps->SetSortingOrder(10);

    GameObject* music = GameObject::Create("Music");
    auto* src = music->AddComponent<AudioSource>();
    src->SetLoop(true);
    src->SetClip(AudioLibrary::Get("bgm/Menu"));
    // Started last, when the loop flag and the clip are already set.
    src->Play();
}

bool BuildShowcase(Scene&) {
    GameObject* canvasGo = ui::CreateCanvas("Canvas", 0);
    Transform* root = canvasGo->transform();

    BuildShowcaseWorld();

    Label("Heading", root, 48, 56, 984, 96, "UI Showcase", 72, TextAnchor::MiddleLeft, "Font/en", Color::White(), true);

    // Buttons in their states.
    GameObject* pButtons = Panel("PanelButtons", root, 48, 176, 984, 330, "BUTTONS");
    Transform* pb = pButtons->transform();
    // Created before the buttons because their click handlers capture it. The cells of the scroll
    // view write to it as well.
    Text* clicks = Label("Clicks", pb, 520, 14, 440, 48, "Clicks 0", 32, TextAnchor::MiddleRight, "Font/en", kCyan, true);
    // Two columns fill the panel: 36 + 444 + 24 = 504 is where the second starts, and it ends at
    // 948, leaving 36 on the right.
    Button* normal = MakeButton("ButtonNormal", pb, 36, 84, 444, 104, "Normal", "ui/button_primary");
    Button* highlighted = MakeButton("ButtonHighlighted", pb, 504, 84, 444, 104, "Highlighted", "ui/button_primary");
    Button* pressed = MakeButton("ButtonPressed", pb, 36, 204, 444, 104, "Pressed", "ui/button_primary");
    Button* disabled = MakeButton("ButtonDisabled", pb, 504, 204, 444, 104, "Disabled", "ui/button_primary");
    disabled->SetInteractable(false);
    // The two middle ones hold their state's tint for display.
    highlighted->SetTransition(Selectable::Transition::None);
    highlighted->targetGraphic()->CrossFadeColor(highlighted->colors().highlightedColor, 0.f);
    pressed->SetTransition(Selectable::Transition::None);
    pressed->targetGraphic()->CrossFadeColor(pressed->colors().pressedColor, 0.f);
    for (Button* b : {normal, highlighted, pressed}) {
        // The counter is created once per pass, so each button counts its own clicks: three on one
        // and then one on another shows "Clicks 1". The shared pointer lets the handler change the
        // number although its captures are const.
        b->OnClick([clicks, n = std::make_shared<int>(0)] {
            ++*n;
            clicks->SetText("Clicks " + std::to_string(*n));
        });
    }

    // Slider, radial fill and a toggle.
    GameObject* pSlider = Panel("PanelSlider", root, 48, 530, 984, 250, "SLIDER · FILL · TOGGLE");
    Transform* ps = pSlider->transform();
    GameObject* sliderGo = Box("Slider", ps, 36, 104, 620, 44);
    auto* track = AddImage(sliderGo, "ui/gauge/phase_bg", Color::White());
    if (!track->sprite()) track->SetColor(Color::FromHex("#0B1030"));
    GameObject* fillArea = ui::CreateRect("Fill Area", sliderGo->transform());
    RT(fillArea)->Stretch();
    GameObject* fill = ui::CreateRect("Fill", fillArea->transform());
    RT(fill)->Stretch();
    auto* fillImg = AddImage(fill, "ui/gauge/phase_fill", Color::White(), false);
    // Only a sprite is switched to the filled type; without one the fill remains a plain cyan
    // rectangle.
    if (fillImg->sprite()) {
        fillImg->SetType(Image::Type::Filled);
        fillImg->SetFillMethod(Image::FillMethod::Horizontal);
    } else {
        fillImg->SetColor(kCyan);
    }
    auto* slider = sliderGo->AddComponent<Slider>();
    slider->SetTargetGraphic(track);
    slider->SetFillRect(RT(fill));
    // The same 0.62 as the label's first text and the middle of the driver's sway, so the screen
    // is consistent before the first update.
    slider->SetValue(0.62f);
    Text* sliderLabel = Label("Value", ps, 36, 160, 620, 60, "62%", 44, TextAnchor::MiddleLeft, "Font/en", Color::White(), true);

    GameObject* radialGo = Box("Radial", ps, 690, 84, 140, 140);
    auto* ringBg = AddImage(radialGo, "ui/gauge/special_ring_bg", Color::White(), false);
    if (!ringBg->sprite()) ringBg->SetColor(Color::FromHex("#0B1030"));
    GameObject* ring = ui::CreateRect("Ring", radialGo->transform());
    RT(ring)->Stretch();
    auto* radial = AddImage(ring, "ui/gauge/special_ring_fill", Color::White(), false);
    if (!radial->sprite()) radial->SetColor(Color::FromHex("#E84BD9"));
    radial->SetType(Image::Type::Filled);
    radial->SetFillMethod(Image::FillMethod::Radial360);
    radial->SetFillOrigin(2);
    // Matches the "70" written in the ring below. The driver replaces both once it runs.
    radial->SetFillAmount(0.7f);
    GameObject* ringLabel = ui::CreateRect("RingValue", radialGo->transform());
    RT(ringLabel)->Stretch();
    Text* ringText = AddLabel(ringLabel, "70", "Font/en", 32, TextAnchor::MiddleCenter, Color::White(), true);

    GameObject* toggleGo = Box("Toggle", ps, 852, 100, 100, 100);
    auto* toggleBg = AddImage(toggleGo, "ui/frame/slot", Color::White(), false);
    if (!toggleBg->sprite()) toggleBg->SetColor(kBorder);
    GameObject* check = ui::CreateRect("Checkmark", toggleGo->transform());
    // 22 off each side leaves a mark of 56 by 56 inside the 100 wide box.
    RT(check)->Stretch({22, 22}, {22, 22});
    auto* checkImg = AddImage(check, "ui/icon/sound_on", Color::White(), false);
    if (!checkImg->sprite()) checkImg->SetColor(kCyan);
    checkImg->SetPreserveAspect(true);
    auto* toggle = toggleGo->AddComponent<Toggle>();
    toggle->SetTargetGraphic(toggleBg);
    toggle->SetGraphic(checkImg);
    // Switched on after the check image is assigned, so the toggle already knows which graphic
    // shows its state.
    toggle->SetIsOn(true);

    // Labels in every language, numbers in bold, and a typewriter line.
    GameObject* pText = Panel("PanelText", root, 48, 804, 984, 470, "TEXT");
    Transform* pt = pText->transform();
    Label("Japanese", pt, 36, 84, 912, 60, "日本語：武器を強化してボスを倒そう！", 44, TextAnchor::MiddleLeft, "Font/ja");
    Label("Chinese", pt, 36, 148, 912, 60, "中文：强化武器，击败首领！", 44, TextAnchor::MiddleLeft, "Font/zh");
    Label("Korean", pt, 36, 212, 912, 60, "한국어: 무기를 강화하고 보스를 쓰러뜨리자!", 44, TextAnchor::MiddleLeft, "Font/ko");
    GameObject* coin = Box("Coin", pt, 36, 286, 72, 72);
    if (!AddImage(coin, "ui/icon/coin", Color::White(), false)->sprite()) coin->GetComponent<Image>()->SetColor(Color::FromHex("#F5C542"));
    Text* number = Label("Number", pt, 124, 280, 824, 84, "1.23 Quadrillion", 64, TextAnchor::MiddleLeft, "Font/en",
                         Color::FromHex("#F5C542"), true);
    auto* outline = number->gameObject()->AddComponent<Outline>();
    outline->SetEffectColor({0.f, 0.f, 0.f, 0.6f});
    outline->SetEffectDistance({2.f, -2.f});
    GameObject* typeGo = Box("Typewriter", pt, 36, 370, 912, 90);
    // Starts empty because the driver sets the text when it starts. The font is the Japanese one,
    // as that line is in Japanese.
    Text* typeLabel = AddLabel(typeGo, "", "Font/ja", 32, TextAnchor::UpperLeft, kMuted);
    auto* typewriter = typeGo->AddComponent<TypewriterText>();
    // The label is what a tap on this line has to hit, so it must accept raycasts for the click
    // handler to be called.
    typeLabel->SetRaycastTarget(true);
    typeGo->AddComponent<CompleteOnClick>();

    // Scroll view with a grid of cells.
    GameObject* pScroll = Panel("PanelScroll", root, 48, 1298, 984, 440, "SCROLL VIEW · GRID");
    Transform* pscr = pScroll->transform();
    GameObject* view = Box("Viewport", pscr, 24, 76, 936, 340);
    view->AddComponent<Image>()->SetColor({0.f, 0.f, 0.f, 0.25f});
    // The content is taller than the view, and the mask cuts off the cells that reach outside it.
    view->AddComponent<RectMask2D>();
    GameObject* content = ui::CreateRect("Content", view->transform());
    // The height is 0 for now, since it depends on the cells and is set after they exist.
    RT(content)->Place({0.5f, 1.f}, {0.5f, 1.f}, {0, 0}, {936, 0});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({206, 206});
    grid->SetSpacing({24, 24});
    grid->SetPadding({16, 16, 16, 16});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // Four columns need 4 * 206 + 3 * 24 + 2 * 16 = 928, which fits the 936 wide content.
    grid->SetConstraintCount(4);
    // These three arrays run in parallel and are all indexed by r, so a new rarity needs an entry
    // in each and a new modulus below.
    const char* frames[] = {"ui/frame/rarity_r", "ui/frame/rarity_sr", "ui/frame/rarity_ssr"};
    const char* names[] = {"R", "SR", "SSR"};
    const Color rarity[] = {Color::FromHex("#7F9CC0"), Color::FromHex("#F5C542"), Color::FromHex("#E84BD9")};
    for (int i = 0; i < 12; ++i) {
        // Gives 0, 1, 2, 0 and so on. With four columns each row starts one step further, so equal
        // rarities lie on diagonals.
        int r = (i * 7 + 3) % 3;
        GameObject* cell = ui::CreateRect("Cell" + std::to_string(i), content->transform());
        auto* img = AddImage(cell, frames[r], Color::White(), false);
        if (!img->sprite()) img->SetColor(rarity[r]);
        auto* b = cell->AddComponent<Button>();
        b->SetTargetGraphic(img);
        GameObject* cap = ui::CreateRect("Label", cell->transform());
        RT(cap)->Stretch({0, 0}, {0, 0});
        AddLabel(cap, std::string(names[r]) + "\n#" + std::to_string(100 + i), "Font/en", 32, TextAnchor::MiddleCenter,
                 Color::White(), true)
            ->SetLineSpacing(0.9f);
        // The number is captured by value, so every cell keeps its own: cell 5 writes "Cell 105".
        b->OnClick([clicks, i] { clicks->SetText("Cell " + std::to_string(100 + i)); });
    }
    // Must follow the loop, because the height comes from the cells: three rows give 3 * 206 + 2 *
    // 24 + 32 = 698. The layout is applied after the resize.
    RT(content)->SetSizeDelta({936, grid->preferredHeight()});
    grid->SetLayout();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(RT(content));
    scroll->SetViewport(RT(view));
    // Comes after content, viewport and height are set, as the position is a share of the
    // scrollable distance: 698 - 340 = 358.
    scroll->SetVerticalNormalizedPosition(0.8f);

    // A faded canvas group.
    GameObject* faded = Box("FadedGroup", root, 48, 1762, 984, 110);
    auto* group = faded->AddComponent<CanvasGroup>();
    // Alpha and the interactable flag are set on the group, not on the button, to show that a
    // group governs its children.
    group->SetAlpha(0.4f);
    group->SetInteractable(false);
    Button* fadedButton = MakeButton("ButtonFaded", faded->transform(), 0, 0, 984, 110, "Canvas group · alpha 0.4",
                                     "ui/button_secondary");
    (void)fadedButton;

    // The fields are filled right after the component is added. Start returns at once when the
    // typewriter is null, so these assignments have to come before it runs or the line would never
    // play.
    auto* driver = canvasGo->AddComponent<ShowcaseDriver>();
    driver->slider = slider;
    driver->sliderLabel = sliderLabel;
    driver->radial = radial;
    driver->ringText = ringText;
    driver->typewriter = typewriter;
    driver->typeText = "タイプライター：一文字ずつ表示されます。タップで全文表示。";
    (void)typeLabel;
    return true;
}

}  // namespace

void RegisterShowcaseScene() { SceneManager::RegisterScene("Showcase", BuildShowcase); }

}  // namespace demo
