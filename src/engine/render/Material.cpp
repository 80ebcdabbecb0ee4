/*
 * Keeps a material's keywords and named properties, sending the well-known colour names to plain
 * fields and other names to maps. Code that sets a colour by name and code that reads the field
 * therefore see one value.
 */
#include "engine/render/Material.h"

namespace engine {

// Erasing goes through an iterator because the lookup takes a string_view without building a
// string. A keyword that isn't set is ignored.
void Material::DisableKeyword(std::string_view keyword) {
    auto it = keywords_.find(keyword);
    if (it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }

Color Material::EffectiveEmission() const {
    return IsKeywordEnabled(kEmissionKeyword) ? emissionColor : Color::Black();
}

void Material::SetColor(std::string_view property, Color c) {
    if (property == kColor)
        color = c;
    else if (property == kEmissionColor)
        emissionColor = c;
    else
        colors_[std::string(property)] = c;
}

// An unset name gives black, the same as one set to black; HasProperty tells them apart.
Color Material::GetColor(std::string_view property) const {
    if (property == kColor) return color;
    if (property == kEmissionColor) return emissionColor;
    auto it = colors_.find(property);
    return it != colors_.end() ? it->second : Color::Black();
}

// Every texture slot of our shaders is the main one, so any texture name addresses it.
void Material::SetTextureOffset(std::string_view, Vec2 offset) { textureOffset = offset; }
Vec2 Material::GetTextureOffset(std::string_view) const { return textureOffset; }
void Material::SetTextureScale(std::string_view, Vec2 scale) { textureScale = scale; }
Vec2 Material::GetTextureScale(std::string_view) const { return textureScale; }

int Material::GetInt(std::string_view property) const {
    auto it = ints_.find(property);
    return it != ints_.end() ? it->second : 0;
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it != floats_.end() ? it->second : 0.0f;
}

// The three built-in names count even when nothing was assigned, "_MainTex" with a null texture
// included. Other names count once set, and keywords don't.
bool Material::HasProperty(std::string_view property) const {
    return property == kColor || property == kEmissionColor || property == kMainTex ||
           ints_.find(property) != ints_.end() || floats_.find(property) != floats_.end() ||
           colors_.find(property) != colors_.end();
}

}  // namespace engine
