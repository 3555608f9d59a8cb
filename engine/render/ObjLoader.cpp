/*
 * Turns OBJ text into a Mesh in one pass over the lines, followed by a finishing step. Load reads
 * the whole file and hands it to Parse, which collects positions, normals and texture coordinates,
 * and joins them into mesh vertices as faces refer to them. Faces can only use elements defined
 * above them, because indices are resolved while reading. Once all lines are read, absent normals
 * are computed, and the index lists move into the mesh before its bounds are calculated.
 */
#include "render/ObjLoader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "render/Mesh.h"

namespace Engine {
namespace {

// Holds the file name by reference, so that string must outlive the parser. Parse advances line
// before it handles each line, which lets Fail report the right place.
struct Parser {
    const std::string& file;
    int line = 0;

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(fmt::format("{}:{}: {}", file, line, what));
    }

    static std::string_view Trim(std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
        return s;
    }

    // The tokens are views into s, not copies, so they are valid only while the source text lives.
    // Runs of blanks yield no empty tokens.
    static std::vector<std::string_view> Split(std::string_view s) {
        std::vector<std::string_view> out;
        std::size_t i = 0;
        while (i < s.size()) {
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
            std::size_t j = i;
            while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
            if (j > i) out.push_back(s.substr(i, j - i));
            i = j;
        }
        return out;
    }

    float Number(std::string_view token, const char* what) const {
        float value = 0.f;
        auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
        // The whole token must be consumed, so "1.5x" fails instead of reading as 1.5. from_chars
        // also accepts "inf" and "nan", which the isfinite test turns away.
        if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
            Fail(fmt::format("{} '{}' is not a number", what, token));
        return value;
    }

    // Resolves a 1-based or negative (relative) index against `count` elements; -1 when absent.
    int Index(std::string_view token, std::size_t count, const char* what) const {
        if (token.empty()) return -1;
        long value = 0;
        auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
        if (ec != std::errc() || end != token.data() + token.size() || value == 0)
            Fail(fmt::format("{} index '{}' is not valid", what, token));
        // With 4 elements defined, 1 becomes 0 and -1 becomes 4 - 1 = 3, the latest one; 5 and -5
        // give 4 and -5, which are both out of range.
        long resolved = value > 0 ? value - 1 : long(count) + value;
        if (resolved < 0 || resolved >= long(count))
            Fail(fmt::format("{} index {} is out of range ({} defined so far)", what, value, count));
        return int(resolved);
    }
};

// Unit length, or false for a zero vector. In double: squares of float coordinates never overflow.
bool Normalized(const glm::dvec3& v, Vector3& out) {
    const double length = glm::length(v);
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    out = Vector3(v / length);
    return true;
}

}  // namespace

std::shared_ptr<Mesh> ObjLoader::Parse(std::string_view text, const std::string& fileName) {
    Parser p{fileName};
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    auto mesh = std::make_shared<Mesh>();
    std::vector<std::vector<std::uint32_t>> submeshes(1);
    std::map<std::string, int, std::less<>> materialSlots;
    int current = 0;
    bool anyFace = false;
    // Maps each distinct position, texture coordinate and normal triple to one mesh vertex, so
    // faces share vertices where all three agree. A position used with two texture coordinates
    // becomes two vertices.
    std::map<std::tuple<int, int, int>, std::uint32_t> corners;
    std::vector<bool> hasNormal;

    std::size_t pos = 0;
    // The <= lets a last line without a newline through, and also gives one empty pass after a
    // final newline; pos then stands past the end and the loop stops.
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view raw = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++p.line;
        if (auto hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        std::string_view l = Parser::Trim(raw);
        if (l.empty()) continue;
        auto tok = Parser::Split(l);
        std::string_view key = tok[0];

        if (key == "v") {
            if (tok.size() < 4) p.Fail("a vertex needs three coordinates");
            positions.push_back({p.Number(tok[1], "x"), p.Number(tok[2], "y"), p.Number(tok[3], "z")});
        } else if (key == "vn") {
            if (tok.size() < 4) p.Fail("a normal needs three coordinates");
            normals.push_back({p.Number(tok[1], "x"), p.Number(tok[2], "y"), p.Number(tok[3], "z")});
        } else if (key == "vt") {
            if (tok.size() < 2) p.Fail("a texture coordinate needs at least u");
            uvs.push_back({p.Number(tok[1], "u"), tok.size() > 2 ? p.Number(tok[2], "v") : 0.f});
        } else if (key == "f") {
            if (tok.size() < 4) p.Fail("a face needs at least three vertices");
            std::vector<std::uint32_t> face;
            for (std::size_t i = 1; i < tok.size(); ++i) {
                std::string_view c = tok[i];
                std::string_view parts[3];
                int n = 0;
                std::size_t start = 0;
                // Running k up to c.size() closes the last part as well. "3//7" yields "3", an
                // empty part and "7", while "3/5" leaves n at 2, so no normal is looked up.
                for (std::size_t k = 0; k <= c.size(); ++k) {
                    if (k == c.size() || c[k] == '/') {
                        if (n == 3) p.Fail(fmt::format("face vertex '{}' has too many parts", c));
                        parts[n++] = c.substr(start, k - start);
                        start = k + 1;
                    }
                }
                int vi = p.Index(parts[0], positions.size(), "vertex");
                // Index returns -1 only for empty text and throws on bad numbers, so this catches
                // a corner such as "/2".
                if (vi < 0) p.Fail(fmt::format("face vertex '{}' has no position", c));
                int ti = n > 1 ? p.Index(parts[1], uvs.size(), "texture coordinate") : -1;
                int ni = n > 2 ? p.Index(parts[2], normals.size(), "normal") : -1;
                auto key3 = std::make_tuple(vi, ti, ni);
                auto found = corners.find(key3);
                if (found == corners.end()) {
                    auto index = std::uint32_t(mesh->vertices.size());
                    mesh->vertices.push_back(positions[std::size_t(vi)]);
                    mesh->uv.push_back(ti >= 0 ? uvs[std::size_t(ti)] : Vector2(0.f));
                    // A normal of zero length says nothing: it is made from the faces, as a missing one.
                    Vector3 normal(0.f);
                    const bool given = ni >= 0 && Normalized(glm::dvec3(normals[std::size_t(ni)]), normal);
                    // Vertices, uv and normals grow together here, as does hasNormal, so one index
                    // fits all four. The zero normal is a placeholder until the faces are summed.
                    mesh->normals.push_back(normal);
                    hasNormal.push_back(given);
                    found = corners.emplace(key3, index).first;
                }
                face.push_back(found->second);
            }
            auto& tris = submeshes[std::size_t(current)];
            // Fans out from the first corner and keeps the winding: five corners 0 to 4 give
            // (0,1,2), (0,2,3) and (0,3,4).
            for (std::size_t i = 1; i + 1 < face.size(); ++i)
                tris.insert(tris.end(), {face[0], face[i], face[i + 1]});
            anyFace = true;
        } else if (key == "usemtl") {
            std::string name = tok.size() > 1 ? std::string(tok[1]) : std::string();
            auto it = materialSlots.find(name);
            if (it == materialSlots.end()) {
                // The first material takes the default submesh if nothing was drawn before it.
                int slot = (materialSlots.empty() && submeshes[0].empty()) ? 0 : int(submeshes.size());
                if (slot == int(submeshes.size())) submeshes.emplace_back();
                it = materialSlots.emplace(name, slot).first;
            }
            // A name seen before leads back to its submesh, so A, B, A fills two submeshes and not
            // three. Faces that come before any usemtl stay in submesh 0.
            current = it->second;
        } else if (key == "o" || key == "g" || key == "s" || key == "mtllib" || key == "l" || key == "p" ||
                   key == "vp" || key == "usemap" || key == "cstype" || key == "deg" || key == "curv" ||
                   key == "surf" || key == "parm" || key == "end") {
            // Grouping, smoothing and free-form statements do not change the triangles we draw.
        } else {
            p.Fail(fmt::format("unknown statement '{}'", key));
        }
    }
    if (!anyFace) {
        // A text ending in a newline has counted one empty line too many, so one is taken off; max
        // keeps the number at 1 for an empty text.
        p.line = std::max(1, p.line - 1);
        throw std::runtime_error(fmt::format("{}:{}: the file has no faces", fileName, p.line));
    }

    // Normals the file left out come from the faces that share the vertex.
    bool missing = false;
    for (bool h : hasNormal) missing |= !h;
    if (missing) {
        // The cross product's length is twice the triangle's area, so large faces weigh more in
        // the sum. All vertices collect a sum, but only those without a given normal take it over.
        std::vector<glm::dvec3> acc(mesh->vertices.size(), glm::dvec3(0.0));
        for (auto& tris : submeshes)
            for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
                auto a = tris[i], b = tris[i + 1], c = tris[i + 2];
                const glm::dvec3 pa(mesh->vertices[a]);
                const glm::dvec3 n =
                    glm::cross(glm::dvec3(mesh->vertices[b]) - pa, glm::dvec3(mesh->vertices[c]) - pa);
                acc[a] += n;
                acc[b] += n;
                acc[c] += n;
            }
        for (std::size_t i = 0; i < acc.size(); ++i) {
            if (hasNormal[i]) continue;
            // Faces without area, or ones that cancel each other out, leave no direction; up is
            // used so that the normal still has unit length.
            if (!Normalized(acc[i], mesh->normals[i])) mesh->normals[i] = Vector3(0, 1, 0);
        }
    }

    mesh->SetSubMeshCount(int(submeshes.size()));
    for (std::size_t s = 0; s < submeshes.size(); ++s) mesh->SetTriangles(std::move(submeshes[s]), int(s));
    mesh->RecalculateBounds();
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
    // name. "models/crate.v2.obj" becomes "crate.v2", as only the last extension goes.
    std::string name = fileName.substr(fileName.find_last_of('/') + 1);
    mesh->SetName(name.substr(0, name.find_last_of('.')));
    return mesh;
}

// Binary mode passes line ends on unchanged; Trim drops the '\r' of Windows files. The temporary
// string lives until Parse returns, which is long enough for the views into it.
std::shared_ptr<Mesh> ObjLoader::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("{}: file not found", path));
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path);
}

}  // namespace Engine
