/*
 * Turns the values of a JSON object into engine types and reports bad input as an AssetError
 * naming the file, the object and the field. The ReadValue template picks a typed reader here from
 * the C++ type; the reader checks the shape of the JSON and hands problems to Fail, which throws.
 * Fields fetched through Read or Raw are recorded, so that once reading is done the rest can be
 * reported as unknown. Enum names and struct readers sit in one process-wide table behind a mutex,
 * and a struct's reader has to be registered before a value of that type is read.
 */
#include "core/FieldReader.h"

#include <cmath>
#include <mutex>

#include "core/ComponentRegistry.h"
#include "core/Log.h"

namespace Engine {

namespace {
// Keyed by C++ type, with the types erased: enum values are widened to long long and struct
// readers take a void*, so one table serves every registered type.
struct ReaderTables {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, long long>>> enums;
    std::unordered_map<std::type_index, std::function<void(void*, FieldReader&)>> structs;
};
// A function-local static is built on first use, so registering from another file's static
// initialiser works whatever the initialisation order.
ReaderTables& Tables() {
    static ReaderTables t;
    return t;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Parents are formatted first, so the text grows from the outside in: key "_fingers", then index
// 2, then key "x" gives "_fingers[2].x". An index of 0 or more wins over the key. The steps point
// to each other on the callers' stacks, so a path is usable only while those calls are running.
std::string FieldPath::Text() const {
    std::string head = parent ? parent->Text() : std::string();
    if (index >= 0) return head + "[" + std::to_string(index) + "]";
    if (head.empty()) return std::string(key);
    return head + "." + std::string(key);
}

// Keeps pointers to the JSON and the context, not copies, so both must outlive the reader.
// Anything but an object is refused here, which lets the other methods look fields up without
// checking again.
FieldReader::FieldReader(const nlohmann::json& fields, const FieldContext& context, std::string scope)
    : _fields(&fields), _context(&context), _scope(std::move(scope)) {
    if (!fields.is_object())
        throw AssetError(context.file, context.object, _scope,
                         "expected a JSON object, got " + Describe(fields));
}

// Does not mark the field as read: one that is tested here but never fetched still shows up in
// UnreadFields.
bool FieldReader::Has(std::string_view name) const {
    return _fields->contains(name);
}

const nlohmann::json* FieldReader::Raw(std::string_view name) {
    auto it = _fields->find(name);
    if (it == _fields->end()) return nullptr;
    // Stores the address of the key inside the JSON object, which UnreadFields compares later. The
    // object must therefore not be changed while the reader is in use.
    _read.push_back(&it.key());
    return &*it;
}

void FieldReader::Fail(std::string_view field, const std::string& problem) const {
    FieldPath path{nullptr, field};
    Fail(path, problem);
}

void FieldReader::Fail(const FieldPath& path, const std::string& problem) const {
    std::string field = path.Text();
    // The scope is the path of the enclosing struct: scope "_grip" and field "angle" give
    // "_grip.angle". With an empty field the scope stands alone, without a trailing dot.
    if (!_scope.empty()) field = field.empty() ? _scope : _scope + "." + field;
    throw AssetError(_context->file, _context->object, field, problem);
}

std::vector<std::string> FieldReader::UnreadFields(std::initializer_list<std::string_view> ignore) const {
    std::vector<std::string> out;
    for (auto it = _fields->begin(); it != _fields->end(); ++it) {
        const std::string& key = it.key();
        bool seen = false;
        // Comparing addresses is enough, because both sides point to keys of the same JSON object.
        // The ignore list holds separate strings and is compared by content.
        for (const std::string* r : _read) seen = seen || r == &key;
        for (std::string_view i : ignore) seen = seen || key == i;
        if (!seen) out.push_back(key);
    }
    return out;
}

// Call it after the reader function has finished, as a field not fetched by then counts as
// unknown. It only logs, so a misspelt field does not stop the load.
void WarnUnreadFields(const FieldReader& reader, std::initializer_list<std::string_view> ignore) {
    for (const std::string& field : reader.UnreadFields(ignore)) {
        std::string where = reader.Context().file;
        if (!reader.Context().object.empty()) where += ": object " + reader.Context().object;
        std::string name = reader.Scope().empty() ? field : reader.Scope() + "." + field;
        Log::Warning(where + ": unknown field " + name + " is ignored");
    }
}

std::string FieldReader::Describe(const nlohmann::json& value) {
    std::string text = value.dump();
    // Keeps messages short: a 100-character dump becomes 37 characters plus the dots, 40 in all.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Accepts floats with no fractional part, so 3.0 reads as 3 while 2.5 fails. The caller passes the
// limits of the target type, which keeps its later narrowing cast from changing the value.
long long FieldReader::ReadInteger(const nlohmann::json& value, long long min, long long max,
                                   const FieldPath& path) const {
    long long result = 0;
    if (value.is_number_integer()) {
        // Must come before the conversion to signed: 18446744073709551615 would turn into -1 and
        // could then pass the range check below.
        if (value.is_number_unsigned() && value.get<unsigned long long>() > (unsigned long long)max)
            Fail(path, "the number " + Describe(value) + " is too large");
        result = value.get<long long>();
    } else if (value.is_number_float()) {
        double d = value.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d)
            Fail(path, "expected a whole number, got " + Describe(value));
        if (d < double(min) || d > double(max))
            Fail(path, "the number " + Describe(value) + " is out of range");
        result = (long long)d;
    } else {
        Fail(path, "expected a whole number, got " + Describe(value));
    }
    // Catches what the unsigned test cannot, such as -1 for a field whose minimum is 0.
    if (result < min || result > max) Fail(path, "the number " + Describe(value) + " is out of range");
    return result;
}

double FieldReader::ReadNumber(const nlohmann::json& value, const FieldPath& path) const {
    if (!value.is_number()) Fail(path, "expected a number, got " + Describe(value));
    return value.get<double>();
}

// An array must have exactly count elements, while an object needs the first count names and may
// hold others, which are ignored. Count can be at most 4, the number of names. Elements are
// written as they are read, so a failure part way leaves the earlier ones changed.
void FieldReader::ReadFloats(const nlohmann::json& value, float* out, int count,
                             const FieldPath& path) const {
    static const char* names[] = {"x", "y", "z", "w"};
    if (value.is_array()) {
        if (int(value.size()) != count)
            Fail(path, "expected " + std::to_string(count) + " numbers, got " + Describe(value));
        for (int i = 0; i < count; ++i) {
            FieldPath item{&path, {}, i};
            out[i] = float(ReadNumber(value[std::size_t(i)], item));
        }
        return;
    }
    if (value.is_object()) {
        for (int i = 0; i < count; ++i) {
            auto it = value.find(names[i]);
            if (it == value.end())
                Fail(path, std::string("missing \"") + names[i] + "\" in " + Describe(value));
            FieldPath item{&path, names[i]};
            out[i] = float(ReadNumber(*it, item));
        }
        return;
    }
    Fail(path, "expected " + std::to_string(count) + " numbers, got " + Describe(value));
}

// The shape decides the meaning: three elements, or an object without "w", are Euler degrees; four
// elements, or an object with "w", are a quaternion. Arrays of other lengths reach the failure at
// the end.
Quaternion FieldReader::ReadRotation(const nlohmann::json& value, const FieldPath& path) const {
    if (value.is_array() && value.size() == 3) {
        Vector3 euler;
        ReadFloats(value, &euler[0], 3, path);
        return Math::Euler(euler);
    }
    if ((value.is_array() && value.size() == 4) || (value.is_object() && value.contains("w"))) {
        float q[4];
        ReadFloats(value, q, 4, path);
        // The JSON order is x, y, z, w, but this constructor takes w first.
        Quaternion result(q[3], q[0], q[1], q[2]);
        // A length near zero gives no direction to normalise, so it is refused first. Other
        // quaternions need not be unit length in the file.
        if (glm::length(result) < 1e-6f) Fail(path, "a rotation cannot be all zeros");
        return glm::normalize(result);
    }
    if (value.is_object()) {
        Vector3 euler;
        ReadFloats(value, &euler[0], 3, path);
        return Math::Euler(euler);
    }
    Fail(path, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], got " + Describe(value));
}

Color FieldReader::ReadColor(const nlohmann::json& value, const FieldPath& path) const {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text.size() == 7 || text.size() == 9) {
            // Alpha starts at 255, so the six-digit form is opaque. "#FF8000" fills 255, 128 and
            // 0, giving about (1, 0.5, 0, 1).
            int channels[4] = {0, 0, 0, 255};
            bool valid = text[0] == '#';
            // Each pass takes two digits: i = 0, 2, 4 fill channels 0, 1, 2, and i = 6 fills alpha
            // in the nine-character form. A bad digit clears valid, which ends the loop and leads
            // to the failure below.
            for (std::size_t i = 0; valid && i + 1 < text.size(); i += 2) {
                int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
                valid = hi >= 0 && lo >= 0;
                channels[i / 2] = hi * 16 + lo;
            }
            if (valid)
                return {channels[0] / 255.f, channels[1] / 255.f, channels[2] / 255.f, channels[3] / 255.f};
        }
        Fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Describe(value));
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // With three elements ReadFloats leaves the last one alone, so alpha stays 1. Array values
        // are not scaled from 0-255 as hex digits are.
        float c[4] = {1, 1, 1, 1};
        ReadFloats(value, c, int(value.size()), path);
        return {c[0], c[1], c[2], c[3]};
    }
    if (value.is_object()) {
        Color c;
        const char* names[] = {"r", "g", "b", "a"};
        float* channels[] = {&c.r, &c.g, &c.b, &c.a};
        for (int i = 0; i < 4; ++i) {
            auto it = value.find(names[i]);
            if (it == value.end()) {
                if (i == 3) continue;  // opaque unless said otherwise
                Fail(path, std::string("missing \"") + names[i] + "\" in " + Describe(value));
            }
            FieldPath item{&path, names[i]};
            *channels[i] = float(ReadNumber(*it, item));
        }
        return c;
    }
    Fail(path, "expected a colour ({\"r\", \"g\", \"b\", \"a\"}, [r, g, b, a] or \"#RRGGBBAA\"), got " +
                   Describe(value));
}

long long FieldReader::ReadEnum(const nlohmann::json& value, std::type_index type,
                                const FieldPath& path) const {
    const auto* names = FindEnum(type);
    // Numbers work for unregistered enums too. They are checked against the range of int, not
    // against the registered names.
    if (value.is_number())
        return ReadInteger(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), path);
    if (value.is_string() && names) {
        const std::string text = value.get<std::string>();
        for (auto& [name, number] : *names)
            if (name == text) return number;
        // Lists the accepted names in the message, so a typing mistake can be corrected from the
        // log alone.
        std::string known;
        for (auto& [name, number] : *names) known += (known.empty() ? "" : ", ") + name;
        Fail(path, "unknown " + ShortTypeName(type) + " value " + Describe(value) +
                       " (expected one of: " + known + ")");
    }
    Fail(path, "expected a " + ShortTypeName(type) + (names ? " name or number" : " number") + ", got " +
                   Describe(value));
}

// Leaves component untouched when the reference names none; the caller passes an empty string and
// takes empty to mean the object itself or a search by type.
GameObject& FieldReader::ResolveObject(const nlohmann::json& value, const FieldPath& path,
                                       std::string& component) const {
    auto ref = value.is_object() ? value.find("ref") : value.end();
    if (!value.is_object() || ref == value.end() || !ref->is_string())
        Fail(path, "expected a reference {\"ref\": \"id\"}, got " + Describe(value));
    // Data assets are read with a context that has no ids, so a reference inside one ends here.
    if (!_context->ids) Fail(path, "references to objects are possible only in a scene or a template");
    const std::string id = ref->get<std::string>();
    auto found = _context->ids->find(id);
    // An id that is listed with a null object counts as dangling too, so the dereference at the
    // end always has an object.
    if (found == _context->ids->end() || !found->second)
        Fail(path, "dangling reference: no object with id '" + id + "'");
    if (auto c = value.find("component"); c != value.end()) {
        if (!c->is_string()) Fail(path, "\"component\" must be a type name, got " + Describe(*c));
        component = c->get<std::string>();
    }
    return *found->second;
}

Component* FieldReader::FindNamedComponent(GameObject& object, const std::string& type,
                                           const FieldPath& path) const {
    const ComponentRegistry& registry =
        _context->registry ? *_context->registry : ComponentRegistry::Default();
    const ComponentRegistry::Entry* entry = registry.Find(type);
    if (!entry) Fail(path, "unknown component type '" + type + "'");
    Component* c = entry->find(object);
    if (!c) Fail(path, "object '" + object.Name() + "' has no component " + type);
    return c;
}

// Returns only the path, and refuses an empty one before any loading is tried.
std::string FieldReader::AssetPath(const nlohmann::json& value, const FieldPath& path) const {
    auto asset = value.is_object() ? value.find("asset") : value.end();
    if (!value.is_object() || asset == value.end() || !asset->is_string() ||
        asset->get<std::string>().empty())
        Fail(path, "expected {\"asset\": \"path\"}, got " + Describe(value));
    return asset->get<std::string>();
}

void FieldReader::ReadStruct(const nlohmann::json& value, void* out, std::type_index type,
                             const FieldPath& path) const {
    const StructReader* reader = FindStruct(type);
    // A logic_error and not an AssetError: the program failed to register the type, and no edit to
    // the file would help.
    if (!reader) throw std::logic_error("No field reader registered for " + ShortTypeName(type));
    if (!value.is_object())
        Fail(path, "expected an object of " + ShortTypeName(type) + ", got " + Describe(value));
    std::string scope = path.Text();
    if (!_scope.empty()) scope = _scope + "." + scope;
    // The nested reader has its own scope and its own list of read fields, so errors inside give
    // the full path and unknown fields are looked for at each level.
    FieldReader nested(value, *_context, scope);
    (*reader)(out, nested);
    WarnUnreadFields(nested, {});
}

void FieldReader::RegisterEnumErased(std::type_index type,
                                     std::vector<std::pair<std::string, long long>> names) {
    auto& t = Tables();
    std::lock_guard lock(t.mutex);
    // Registering a type again replaces its whole list of names; the two are not merged.
    t.enums[type] = std::move(names);
}

const std::vector<std::pair<std::string, long long>>* FieldReader::FindEnum(std::type_index type) {
    auto& t = Tables();
    std::lock_guard lock(t.mutex);
    auto it = t.enums.find(type);
    // The pointer is used after the lock is released. Registering other types does not move the
    // entry, as unordered_map keeps its elements in place when it rehashes.
    return it == t.enums.end() ? nullptr : &it->second;
}

void FieldReader::RegisterStructErased(std::type_index type, StructReader reader) {
    auto& t = Tables();
    std::lock_guard lock(t.mutex);
    t.structs[type] = std::move(reader);
}

const FieldReader::StructReader* FieldReader::FindStruct(std::type_index type) {
    auto& t = Tables();
    std::lock_guard lock(t.mutex);
    auto it = t.structs.find(type);
    return it == t.structs.end() ? nullptr : &it->second;
}

}  // namespace Engine
