/*
 * Turns shader text files into GL programs, one for each pass and set of keywords that is asked
 * for. Find() checks a name, reads its file, splices in the includes and hands the text to
 * FromSource(), which reads only the comment headers and marked uniforms and needs no GL.
 * Compiling waits for Variant(), which must run with the context current, builds a program on
 * first use and keeps it in the shader. Loaded shaders are shared through a cache by name that
 * lasts until SetDirectory() empties it. Where a variant fails to build, the error shader's
 * variant for the same pass is returned in its place.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <unordered_map>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/shader_variant.h"

namespace engine {

// Keyed by the pass name followed by the used keywords in sorted order, each after a space. The
// variants sit behind pointers, so a reference handed out by Variant() survives later insertions.
struct Shader::Variants {
    std::unordered_map<std::string, std::unique_ptr<ShaderVariant>> byKey;
};

namespace {

std::string& Directory() {
    static std::string dir = (Resources::SourceTree() / "resources" / "shaders").string();
    return dir;
}

// The key is the name as it was asked for, not the file: "A B" and "a_b" read the same file but
// give two separate shaders.
std::unordered_map<std::string, std::shared_ptr<Shader>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Shader>> cache;
    return cache;
}

// Shader names come from materials that bundles describe, so only plain
// relative names are turned into paths: letters, digits, space, '_', '-', '/'.
bool IsPlainName(std::string_view name) {
    // A dot is not among the allowed characters, so ".." cannot get through and the path stays
    // below the shader directory.
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-' ||
              c == '/'))
            return false;
    return name.find("//") == std::string_view::npos;
}

// "Frostory/Outline Blur" -> "frostory/outline_blur.glsl"
std::string FileNameFor(std::string_view name) {
    std::string file;
    for (char c : name)
        file += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return file + ".glsl";
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    out = s.str();
    return true;
}

// Replaces `#include "file"` lines with the file, from the shader directory.
bool ExpandIncludes(const std::string& source, std::string& out, std::string& error,
                    int depth = 0) {
    // The directive must have its line to itself; with anything after the closing quote the line
    // is copied through unchanged.
    static const std::regex include(R"(^\s*#include\s+"([^"]+)\"\s*$)");
    std::istringstream lines(source);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, include)) {
            out += line + '\n';
            continue;
        }
        const std::string file = m[1];
        std::string text;
        // The depth limit ends a file that includes itself: nested includes are read nine levels
        // deep, at depths 0 to 8, and the tenth fails. The path tests come before ReadFile() so
        // that a refused name is never opened. On failure `out` keeps the text gathered so far.
        if (depth > 8 || file.find("..") != std::string::npos || file.front() == '/' ||
            !ReadFile(Directory() + "/" + file, text)) {
            error = "cannot include " + file;
            return false;
        }
        // The included text goes into the same `out`, exactly where its directive stood. Nothing
        // remembers earlier includes, so a file named twice is pasted twice.
        if (!ExpandIncludes(text, out, error, depth + 1)) return false;
    }
    return true;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream s(text);
    for (std::string w; s >> w;) out.push_back(w);
    return out;
}

const char* kErrorSource = R"(// Tags: RenderType=Opaque Queue=2000
#include "common.glsl"
#ifdef VERTEX
void main() { gl_Position = u_ViewProj * (ModelMatrix() * vec4(a_Position, 1.0)); }
#endif
#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)";

// The vertex layout every mesh uploads and every shader reads.
const char* kCommonFallback = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;
uniform mat4 u_ViewProj;
mat4 ModelMatrix() { return mat4(a_Model0, a_Model1, a_Model2, a_Model3); }
)";

// The compiler's or linker's message for a shader or program that failed.
template <class GetLog>
std::string InfoLog(GLuint object, GetLog getLog) {
    // Messages longer than the buffer are cut. The zero fill makes the result an empty string if
    // GL writes nothing.
    char buffer[2048] = {};
    getLog(object, sizeof buffer, nullptr, buffer);
    return buffer;
}

// Returns 0 on failure with the shader object already deleted, so the caller has only successful
// stages to free. `log` is written only on failure.
GLuint Compile(GLenum stage, const std::string& text, std::string& log) {
    GLuint s = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log = InfoLog(s, glGetShaderInfoLog);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Never returns null: a failure comes back as a variant marked failed, which the caller can store
// like any other.
std::unique_ptr<ShaderVariant> Build(const std::string& source, const std::string& defines,
                                     std::string& log) {
    auto variant = std::make_unique<ShaderVariant>();
    // GLSL ES wants the version directive on the first line, so the defines can only follow it.
    // Fragment shaders have no default float precision, hence the precision lines.
    const std::string head =
        "#version 300 es\nprecision highp float;\nprecision highp int;\n" + defines;
    GLuint vs = Compile(GL_VERTEX_SHADER, head + "#define VERTEX 1\n" + source, log);
    // The fragment stage is not tried once the vertex stage has failed, so `log` holds the message
    // of the first failure.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, head + "#define FRAGMENT 1\n" + source, log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        variant->failed = true;
        return variant;
    }
    const GLuint p = gl::LinkProgram(vs, fs, log);
    // Nothing is left to free here, since LinkProgram() has deleted both stages even when linking
    // fails.
    if (!p) {
        variant->failed = true;
        return variant;
    }
    variant->program = p;
    variant->generation = gl::ContextGeneration();
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the program in use, so it must be bound before the sampler units are
    // set below. It is still bound when this returns.
    glUseProgram(p);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        ShaderUniform u;
        u.name = name;
        // GL reports an array as "name[0]"; it is indexed under the bare "name", while its
        // location is still asked for with the reported form.
        if (auto bracket = u.name.find('['); bracket != std::string::npos) u.name.resize(bracket);
        u.location = glGetUniformLocation(p, name);
        u.type = type;
        // Units count up from 0 over the active samplers only: with a float listed between two
        // samplers, the samplers get units 0 and 1.
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW) {
            u.textureUnit = unit++;
            glUniform1i(u.location, u.textureUnit);
        }
        // The index is the position the uniform is about to take, so it has to be read before the
        // push_back.
        variant->index[u.name] = static_cast<int>(variant->uniforms.size());
        variant->uniforms.push_back(std::move(u));
    }
    return variant;
}

}  // namespace

// Takes over both stages: they are deleted whether or not the link succeeds, and the caller must
// not use them again. Returns 0 on failure, with the message in `log`.
GLuint gl::LinkProgram(GLuint vertex, GLuint fragment, std::string& log) {
    GLuint p = glCreateProgram();
    glAttachShader(p, vertex);
    glAttachShader(p, fragment);
    glLinkProgram(p);
    // Detached, the stages' compiled forms go with their deletion: a linked program needs
    // them no more, and the driver would otherwise keep every one for the program's life.
    glDetachShader(p, vertex);
    glDetachShader(p, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    log = InfoLog(p, glGetProgramInfoLog);
    glDeleteProgram(p);
    return 0;
}

// Shaders still held elsewhere live on with their old text; only later Find() calls read from the
// new directory. The error shader is not in the cache and stays as first built.
void Shader::SetDirectory(std::string directory) {
    Directory() = std::move(directory);
    Cache().clear();
}

const std::string& Shader::directory() {
    return Directory();
}

// Program names belong to the context that made them. After a remake the same number may stand for
// another program, so only those of the current generation are deleted.
Shader::~Shader() {
    if (!variants_ || !gl::HasContext()) return;
    for (auto& [key, v] : variants_->byKey)
        if (v->program && v->generation == gl::ContextGeneration()) glDeleteProgram(v->program);
}

std::shared_ptr<Shader> Shader::FromSource(std::string name, const std::string& source) {
    std::shared_ptr<Shader> shader(new Shader());
    shader->name_ = std::move(name);
    shader->source_ = source;
    shader->variants_ = std::make_unique<Variants>();
    // Only uniforms with a kind in the trailing comment become properties: "uniform vec4 u_Tint;
    // // Color 1 0 0 1" gives a Color with the default 1, 0, 0, 1. The same line without the
    // comment is skipped here but still compiled.
    static const std::regex uniform(
        R"(^\s*uniform\s+(?:(?:lowp|mediump|highp)\s+)?(float|vec4|sampler2D)\s+(\w+)\s*;\s*//\s*(Float|Color|Vector|Texture)\b(.*)$)");
    static const std::regex header(R"(^\s*//\s*(Tags|Keywords|Passes|Instanced)\s*:(.*)$)");
    std::istringstream lines(source);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_match(line, m, header)) {
            const std::vector<std::string> words = Words(m[2]);
            // Repeated headers add up, and as includes are already expanded when Find() calls
            // this, an included file can contribute keywords and passes too.
            if (m[1] == "Keywords")
                shader->keywords_.insert(shader->keywords_.end(), words.begin(), words.end());
            if (m[1] == "Passes")
                shader->passes_.insert(shader->passes_.end(), words.begin(), words.end());
            if (m[1] == "Instanced")
                for (const std::string& w : words)
                    if (shader->instanced_.size() < kMaxInstanced) shader->instanced_.push_back(w);
            // Splits at the first '='; a word without one is ignored, and a later tag of the same
            // name replaces the earlier.
            if (m[1] == "Tags")
                for (const std::string& w : words)
                    if (auto eq = w.find('='); eq != std::string::npos)
                        shader->tags_[w.substr(0, eq)] = w.substr(eq + 1);
            continue;
        }
        if (!std::regex_match(line, m, uniform)) continue;
        ShaderProperty p;
        p.name = m[2];
        const std::string kind = m[3];
        p.type = kind == "Float"    ? ShaderPropertyType::Float
                 : kind == "Color"  ? ShaderPropertyType::Color
                 : kind == "Vector" ? ShaderPropertyType::Vector
                                    : ShaderPropertyType::Texture;
        const std::vector<std::string> values = Words(m[4]);
        if (p.type == ShaderPropertyType::Texture) {
            if (!values.empty()) p.defaultTexture = values[0];
        } else {
            // Components with no number keep the property's initial value, numbers after the
            // fourth are ignored, and a word that is no number reads as 0.
            for (std::size_t i = 0; i < values.size() && i < 4; ++i)
                p.defaultValue[int(i)] = std::strtof(values[i].c_str(), nullptr);
        }
        shader->properties_.push_back(std::move(p));
    }
    // Every draw asks for the queue: it is read once here rather than from the tag each time.
    const std::string queue = shader->tag("Queue");
    shader->queue_ = queue.empty() ? 2000 : std::atoi(queue.c_str());
    return shader;
}

// Returns null on failure, after logging the reason and copying it to `error` when given. Failures
// are not cached, so the next call looks for the file again.
std::shared_ptr<Shader> Shader::Find(std::string_view name, std::string* error) {
    auto fail = [&](std::string text) -> std::shared_ptr<Shader> {
        Log::Error("Shader \"{}\": {}", name, text);
        if (error) *error = std::move(text);
        return nullptr;
    };
    if (!IsPlainName(name)) return fail("not a valid shader name");
    auto& cache = Cache();
    if (auto it = cache.find(std::string(name)); it != cache.end()) return it->second;
    std::string text;
    const std::string path = Directory() + "/" + FileNameFor(name);
    if (!ReadFile(path, text)) return fail("not found (" + path + ")");
    std::string expanded, includeError;
    if (!ExpandIncludes(text, expanded, includeError)) return fail(includeError);
    auto shader = FromSource(std::string(name), expanded);
    cache[std::string(name)] = shader;
    return shader;
}

std::shared_ptr<Shader> Shader::ErrorShader() {
    static const std::shared_ptr<Shader> error = [] {
        std::string expanded, includeError;
        // The fallback text is assigned, not appended, which discards whatever a failed expansion
        // had already written.
        if (!ExpandIncludes(kErrorSource, expanded, includeError)) {
            // Without the shared vertex layout file the error shader still has to draw.
            expanded = std::string(kCommonFallback) +
                       std::regex_replace(kErrorSource, std::regex("#include.*\n"), "");
        }
        auto s = FromSource("Hidden/Error", expanded);
        s->isError_ = true;
        return s;
    }();
    return error;
}

// The pointer leads into the shader's own list, so it is good only while the shader lives.
const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (const ShaderProperty& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

std::string Shader::tag(std::string_view name, std::string_view fallback) const {
    auto it = tags_.find(name);
    return it == tags_.end() ? std::string(fallback) : it->second;
}

// The forward pass counts as present without being listed in a Passes header.
bool Shader::hasPass(std::string_view pass) const {
    return pass == kForwardPass || std::find(passes_.begin(), passes_.end(), pass) != passes_.end();
}

bool Shader::HasKeyword(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

const ShaderVariant& Shader::Variant(std::string_view pass,
                                     const std::vector<std::string>& enabledKeywords) const {
    return Variant(pass, enabledKeywords, {});
}

const ShaderVariant& Shader::Variant(std::string_view pass,
                                     const std::vector<std::string>& enabledKeywords,
                                     std::string_view extraKeyword) const {
    std::vector<std::string> used;
    // Keywords the shader does not declare are dropped, so materials that differ only in those
    // share one program.
    for (const std::string& k : enabledKeywords)
        if (HasKeyword(k)) used.push_back(k);
    if (!extraKeyword.empty() && HasKeyword(extraKeyword)) used.emplace_back(extraKeyword);
    // Order and repeats must not matter to the key: pass "depth" with B, A, B enabled gives "depth
    // A B", the same as with A, B.
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    std::string key(pass);
    for (const std::string& k : used) key += ' ' + k;

    auto& slot = variants_->byKey[key];
    // A failed variant is kept even across contexts, so a broken shader is compiled and logged
    // once rather than at each request.
    if (slot && !slot->failed && slot->generation != gl::ContextGeneration())
        slot.reset();  // context was remade
    if (!slot) {
        std::string defines;
        for (const std::string& k : used) defines += "#define " + k + " 1\n";
        std::string passName(pass);
        std::transform(passName.begin(), passName.end(), passName.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        // Lets one source serve several passes: "depth" defines PASS_DEPTH, which the text can
        // test with #ifdef.
        defines += "#define PASS_" + passName + " 1\n";
        std::string log;
        slot = Build(source_, defines, log);
        if (slot->failed) Log::Error("Shader \"{}\" ({}) does not compile: {}", name_, key, log);
        slot->readsInstancedUniform =
            std::any_of(slot->uniforms.begin(), slot->uniforms.end(), [&](const ShaderUniform& u) {
                return std::find(instanced_.begin(), instanced_.end(), u.name) != instanced_.end();
            });
    }
    // The error shader returns its own failed variant instead of asking itself again, which would
    // recurse without end; a caller can therefore still receive a variant marked failed.
    if (slot->failed && !isError_) return ErrorShader()->Variant(pass, {});
    return *slot;
}

}  // namespace engine
