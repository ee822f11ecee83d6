/*
 * Turns the static GUI calls into draw commands on the module whose pass is active. Drawing calls
 * copy the module's current colour and matrix into a command and hand it over; the setters change
 * that state for the calls that follow. With no active module, drawing and setting return without
 * effect.
 */
#include "platform/gui/GUI.h"

#include "platform/gui/GuiModule.h"

namespace Engine {

namespace {

GuiDrawCommand Begin(GuiModule& gui, GuiCommandKind kind, const Rect& rect) {
    GuiDrawCommand c;
    c.kind = kind;
    c.rect = rect;
    // Colour and matrix are copied per command, so a later SetColor or SetMatrix leaves commands
    // already recorded as they were.
    c.color = gui.color;
    c.matrix = gui.matrix;
    return c;
}

void RecordTexture(GuiCommandKind kind, const Rect& rect, const Texture2D* texture, const Rect& uv) {
    GuiModule* gui = GuiModule::Active();
    if (!gui || !texture) return;
    GuiDrawCommand c = Begin(*gui, kind, rect);
    c.uv = uv;
    c.texture = texture;
    c.textureId = texture->id();
    // For a texture no shared_ptr owns, lock() gives null where shared_from_this would throw. Such
    // a texture is held only by the raw pointer, so its owner must keep it alive while the command
    // may still be drawn.
    c.keepAlive = texture->weak_from_this().lock();
    gui->Record(std::move(c));
}

} // namespace

void GUI::DrawTexture(const Rect& position, const Texture2D* texture) {
    RecordTexture(GuiCommandKind::Texture, position, texture, {0.0f, 0.0f, 1.0f, 1.0f});
}

void GUI::DrawTextureWithTexCoords(const Rect& position, const Texture2D* texture, const Rect& texCoords) {
    RecordTexture(GuiCommandKind::TextureWithTexCoords, position, texture, texCoords);
}

void GUI::Label(const Rect& position, std::string_view text) {
    if (GuiModule* gui = GuiModule::Active()) Label(position, text, gui->skin().label);
}

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    GuiModule* gui = GuiModule::Active();
    if (!gui) return;
    GuiDrawCommand c = Begin(*gui, GuiCommandKind::Label, position);
    c.text = std::string(text);
    c.style = style;
    gui->Record(std::move(c));
}

Color GUI::color() {
    const GuiModule* gui = GuiModule::Active();
    return gui ? gui->color : Color::white;
}

void GUI::SetColor(const Color& value) {
    if (GuiModule* gui = GuiModule::Active()) gui->color = value;
}

Matrix4x4 GUI::matrix() {
    const GuiModule* gui = GuiModule::Active();
    return gui ? gui->matrix : Matrix4x4::identity;
}

void GUI::SetMatrix(const Matrix4x4& value) {
    if (GuiModule* gui = GuiModule::Active()) gui->matrix = value;
}

GUISkin& GUI::skin() {
    if (GuiModule* gui = GuiModule::Active()) return gui->skin();
    // Outside a pass: a scratch skin, reset on every call so edits there change nothing.
    static GUISkin scratch;
    // The scratch skin is shared by every caller outside a pass, so a reference kept from an
    // earlier call sees its edits wiped by the next one.
    scratch = GUISkin{};
    return scratch;
}

void GUI::SetSkin(GUISkin* value) {
    if (GuiModule* gui = GuiModule::Active()) gui->SetSkin(value);
}

bool GUI::inPass() { return GuiModule::Active() != nullptr; }

} // namespace Engine
