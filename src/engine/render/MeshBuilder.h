#pragma once
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Mesh.h"

namespace engine {

// Procedural meshes, centred on the origin unless stated otherwise, with unit normals and
// uvs in [0, 1].
class MeshBuilder {
public:
    static MeshPtr Box(const Vec3& size = Vec3(1, 1, 1));
    // Upright (along y), with caps; `segments` round the side (at least 3).
    static MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
    static MeshPtr Sphere(float radius = 0.5f, int slices = 16, int stacks = 12);
    // Flat in x-z, facing +y; `subdivisions` quads along each side. Uvs cover the plane once.
    static MeshPtr Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);

    struct Part {
        MeshPtr mesh;
        Mat4 transform{1.0f};           // applied to positions; normals follow its rotation
        Color color = Color::White();   // written into the vertex colours (multiplied with the part's own)
    };
    // One mesh made of parts: a car from boxes and cylinders, drawn with a single material.
    static MeshPtr Combine(const std::vector<Part>& parts, std::string name = "Combined");
};

}  // namespace engine
