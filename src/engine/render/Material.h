#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/core/Picture.h"

namespace engine {

enum class MaterialKind {
    Lit,          // directional and ambient light, texture, vertex colours, emission
    Unlit,        // colour and texture as they are, plus emission
    Sky,          // an equirectangular panorama in mainTexture, turned by the "_Rotation" property
};

// How a surface looks. Plain data: headless runs set and read it like any other state, and
// the renderer reads it when drawing. Materials are shared through MaterialPtr; a renderer's
// `material()` gives that renderer its own copy (see MeshRenderer).
class Material {
public:
    static constexpr std::string_view kEmissionKeyword = "_EMISSION";
    // Property names as the game's code uses them.
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kMainTex = "_MainTex";
    static constexpr std::string_view kRotation = "_Rotation";

    Material() = default;
    explicit Material(std::string n, MaterialKind k = MaterialKind::Lit) : name(std::move(n)), kind(k) {}

    std::string name;
    MaterialKind kind = MaterialKind::Lit;
    Color color = Color::White();
    PicturePtr mainTexture;
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    Color emissionColor = Color::Black();
    bool transparent = false;   // blended over what is behind, drawn after the opaque surfaces
    bool doubleSided = false;
    // Opaque surfaces of a lower order are drawn before those of a higher one, whatever their
    // distance. A backdrop under the rest (a ground plane beneath the tiles) draws last, so the
    // depth test throws out its covered pixels before they are shaded.
    int drawOrder = 0;

    void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // The emission that lights the surface: the emission colour while the emission keyword
    // is on, otherwise none.
    Color EffectiveEmission() const;

    // Named access for the fields above ("_Color", "_EmissionColor", "_MainTex"); other names
    // are kept as free properties that shaders may read.
    void SetColor(std::string_view property, Color c);
    Color GetColor(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vec2 offset);
    Vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vec2 scale);
    Vec2 GetTextureScale(std::string_view property) const;

    void SetInt(std::string_view property, int value) { ints_[std::string(property)] = value; }
    int GetInt(std::string_view property) const;  // 0 when never set
    void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::set<std::string, std::less<>> keywords_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
