// Links every library tools/web/build_libs.sh builds and uses each once: a font rendered with
// shaping, an .ogg decoded (and played where there is audio), a PNG and a JPEG loaded, a PNG and a
// zip written and read back, zlib and libdeflate round trips, an XML and a JSON parse. Prints one
// line per check and "CHECK PASSED" or "CHECK FAILED" last; in a browser the lines also go into
// the page and its title. Under node the audio device and the window are skipped (node has
// neither).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include <libdeflate.h>
#include <png.h>
#include <rapidjson/document.h>
#include <vorbis/vorbisfile.h>
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

// Raised by report() alone; main() turns it into the verdict and the exit code.
int failures = 0;

void report(bool ok, const std::string& what) {
    const std::string line = std::string(ok ? "ok   " : "FAIL ") + what;
    std::printf("%s\n", line.c_str());
    // The page gets its "check" element on the first call and later calls append to it. Under node
    // there is no document, so the block returns at once and the printf line is the whole output.
    // The argument arrives as an address in the program's memory, hence UTF8ToString.
    EM_ASM(
        {
            if (typeof document == 'undefined') return;
            let pre = document.getElementById('check');
            if (!pre) {
                pre = document.createElement('pre');
                pre.id = 'check';
                document.body.appendChild(pre);
            }
            pre.textContent += UTF8ToString($0) + '\n';
        },
        line.c_str());
    if (!ok) ++failures;
}

bool in_browser() {
    return EM_ASM_INT({ return typeof window != 'undefined' ? 1 : 0; }) != 0;
}

std::vector<unsigned char> read_file(const char* path) {
    // A file that cannot be opened gives an empty vector, the same result as an empty file.
    std::vector<unsigned char> data;
    if (FILE* f = std::fopen(path, "rb")) {
        unsigned char buf[4096];
        size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
        std::fclose(f);
    }
    return data;
}

// The checks depend on what these files hold: the font needs Arabic letters with joined forms as
// well as Latin ones, the sound more than 1000 frames, and the JPEG must be 8 by 4 pixels.
const char* kFont = "/data/font.ttf";
const char* kOgg = "/data/tone.ogg";
const char* kPng = "/data/image.png";
const char* kJpeg = "/data/image.jpg";

// HarfBuzz on FreeType: Arabic letters take their joined forms, so at least one shaped glyph
// differs from the plain glyph of its character.
void check_shaping() {
    FT_Library ft = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&ft) != 0 || FT_New_Face(ft, kFont, 0, &face) != 0) {
        report(false, "FreeType opens the font");
        return;
    }
    // FreeType takes sizes in 64ths of a point; 24 points at 72 dpi give 24 pixels per em. The
    // size is set first because the HarfBuzz font takes its scale from the face when it is
    // created.
    FT_Set_Char_Size(face, 0, 24 * 64, 72, 72);
    hb_font_t* font = hb_ft_font_create_referenced(face);
    hb_buffer_t* buf = hb_buffer_create();
    // The length 4 passed below leaves out the terminating zero.
    const char32_t text[] = U"\u0633\u0644\u0627\u0645";
    hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(text), 4, 0, 4);
    // Sets direction and script from the letters themselves; without it the right-to-left test at
    // the end would have nothing to go by.
    hb_buffer_guess_segment_properties(buf);
    hb_shape(font, buf, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    bool joined = false;
    // After shaping, codepoint holds a glyph index, and cluster the position in text of the
    // character it came from. The loop index cannot stand in for cluster, because right-to-left
    // output starts with the end of the word. A font without these letters gives glyph 0 on both
    // sides and fails the check.
    for (unsigned i = 0; i < count; ++i)
        if (info[i].codepoint != FT_Get_Char_Index(face, text[info[i].cluster])) joined = true;
    report(count > 0 && joined && hb_buffer_get_direction(buf) == HB_DIRECTION_RTL,
           "HarfBuzz shapes Arabic with FreeType (" + std::to_string(count) + " glyphs)");
    // The HarfBuzz font holds its own reference to the face, so it goes before the library, which
    // closes the faces still open.
    hb_buffer_destroy(buf);
    hb_font_destroy(font);
    FT_Done_FreeType(ft);
}

// Returns the rendered text, which main() passes to check_window(), or null when SDL_ttf or the
// font fails. The surface outlives the closed font.
SDL_Surface* check_font() {
    if (TTF_Init() != 0) {
        report(false, std::string("TTF_Init: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(kFont, 32);
    if (!font) {
        report(false, std::string("TTF_OpenFont: ") + TTF_GetError());
        return nullptr;
    }
    // Only an SDL_ttf built with HarfBuzz accepts a script.
    report(TTF_SetFontScriptName(font, "Latn") == 0, "SDL_ttf has HarfBuzz shaping");
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Tarvo Klinik", SDL_Color{20, 40, 200, 255});
    // Blended text lies on a transparent background, so a pixel with alpha above 128 belongs to a
    // letter. RGBA32 means that byte order on every platform, which puts alpha at offset 3; pitch
    // counts bytes and may exceed four times the width.
    bool inked = false;
    if (text) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0);
        const auto* px = static_cast<const Uint8*>(rgba->pixels);
        for (int y = 0; y < rgba->h && !inked; ++y)
            for (int x = 0; x < rgba->w; ++x)
                if (px[y * rgba->pitch + x * 4 + 3] > 128) inked = true;
        SDL_FreeSurface(rgba);
    }
    report(text && text->w > 100 && inked, "SDL_ttf renders text");
    TTF_CloseFont(font);
    return text;
}

void check_ogg() {
    // Mix_Init returns a mask of the formats that are ready, so the Ogg bit is picked out.
    report((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0, "SDL_mixer has Ogg Vorbis");
    OggVorbis_File vf;
    long frames = 0;
    if (ov_fopen(kOgg, &vf) == 0) {
        char pcm[4096];
        // ov_read is asked for signed 16-bit little-endian samples and returns bytes, so a frame
        // is 2 bytes per channel: 4096 bytes of stereo are 1024 frames. Zero at the end or a
        // negative error ends the loop.
        int section = 0;
        long n = 0;
        while ((n = ov_read(&vf, pcm, sizeof pcm, 0, 2, 1, &section)) > 0) frames += n / (2 * vf.vi->channels);
        ov_clear(&vf);
    }
    report(frames > 1000, "libvorbisfile decodes the .ogg (" + std::to_string(frames) + " frames)");
}

void check_audio_device() {
    // The audio subsystem must be up before the mixer opens the device. Mix_GetError reads SDL's
    // own error text, so it reports either failure.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        report(false, std::string("audio device opens: ") + Mix_GetError());
        return;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(kOgg);
    report(chunk != nullptr, "SDL_mixer loads the .ogg as a sound");
    Mix_Music* music = Mix_LoadMUS(kOgg);
    report(music != nullptr, "SDL_mixer loads the .ogg as music");
    // Channel -1 takes the first free one, and 0 means no repeats. The sound is still playing when
    // the function returns, and freeing the chunk here would cut it off.
    report(chunk && Mix_PlayChannel(-1, chunk, 0) >= 0, "SDL_mixer plays the sound");
}

void check_images() {
    const int flags = IMG_INIT_PNG | IMG_INIT_JPG;
    report((IMG_Init(flags) & flags) == flags, "SDL_image has PNG and JPEG");
    SDL_Surface* png = IMG_Load(kPng);
    report(png && png->w > 0, "SDL_image loads a PNG");
    SDL_Surface* jpg = IMG_Load(kJpeg);
    report(jpg && jpg->w == 8 && jpg->h == 4, "SDL_image loads a JPEG (8x4)");
    // Stays false when the PNG did not load or could not be saved, so the round trip then fails as
    // well.
    bool same = false;
    if (png && IMG_SavePNG(png, "/tmp/copy.png") == 0) {
        SDL_Surface* back = IMG_Load("/tmp/copy.png");
        same = back && back->w == png->w && back->h == png->h;
        SDL_FreeSurface(back);
    }
    report(same, "SDL_image writes a PNG and reads it back");
    SDL_FreeSurface(png);
    SDL_FreeSurface(jpg);
}

void check_zip() {
    // 5000 equal bytes shrink to a fraction when deflated, while a merely stored entry would make
    // the archive larger than body. The size test below rests on that.
    const std::string body(5000, 'k');
    int err = 0;
    zip_t* out = zip_open("/tmp/check.zip", ZIP_CREATE | ZIP_TRUNCATE, &err);
    // The last argument 0 leaves the buffer with the caller, and libzip reads it only when
    // zip_close writes the archive, so body must live until then.
    zip_source_t* src = out ? zip_source_buffer(out, body.data(), body.size(), 0) : nullptr;
    bool ok = src && zip_file_add(out, "clinic/notes.txt", src, ZIP_FL_ENC_UTF_8) >= 0 && zip_close(out) == 0;
    std::string back;
    if (ok) {
        zip_t* in = zip_open("/tmp/check.zip", ZIP_RDONLY, &err);
        zip_file_t* f = in ? zip_fopen(in, "clinic/notes.txt", 0) : nullptr;
        char buf[1024];
        // zip_fread returns the bytes read, 0 at the end and a negative value on error. A cut-off
        // read shows up as back differing from body.
        zip_int64_t n = 0;
        while (f && (n = zip_fread(f, buf, sizeof buf)) > 0) back.append(buf, static_cast<size_t>(n));
        if (f) zip_fclose(f);
        if (in) zip_close(in);
    }
    const auto size = read_file("/tmp/check.zip").size();
    report(ok && back == body && size < body.size(),
           "libzip writes and reads a deflated zip (" + std::to_string(size) + " bytes)");
}

void check_deflate() {
    const std::string text(10000, 'a');
    // compress() takes the room available in zlen and leaves the real length there, so z.data()
    // with zlen is the exact stream used again for libdeflate below.
    uLongf zlen = compressBound(text.size());
    std::vector<Bytef> z(zlen);
    std::string zback(text.size(), '\0');
    // Works both ways like zlen: capacity going in, length coming out. After the first round trip
    // it is 10000 again, which fits the second uncompress().
    uLongf backlen = zback.size();
    const bool zok = compress(z.data(), &zlen, reinterpret_cast<const Bytef*>(text.data()), text.size()) == Z_OK &&
                     uncompress(reinterpret_cast<Bytef*>(zback.data()), &backlen, z.data(), zlen) == Z_OK &&
                     zback == text;
    report(zok, std::string("zlib ") + zlibVersion() + " round trip");

    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    std::vector<char> packed(libdeflate_zlib_compress_bound(c, text.size()));
    const size_t plen = libdeflate_zlib_compress(c, text.data(), text.size(), packed.data(), packed.size());
    std::string dback(text.size(), '\0');
    // Receives the length that libdeflate really wrote, to be compared with the original 10000.
    size_t got = 0;
    // libdeflate reads zlib's stream and zlib reads libdeflate's.
    const bool dok =
        plen > 0 &&
        libdeflate_zlib_decompress(d, z.data(), zlen, dback.data(), dback.size(), &got) == LIBDEFLATE_SUCCESS &&
        got == text.size() && dback == text &&
        uncompress(reinterpret_cast<Bytef*>(zback.data()), &backlen, reinterpret_cast<const Bytef*>(packed.data()),
                   plen) == Z_OK;
    report(dok, "libdeflate round trip with zlib");
    libdeflate_free_compressor(c);
    libdeflate_free_decompressor(d);
    // Compares the version of the linked library with that of the header compiled against, which
    // catches a mix of two builds.
    report(std::strcmp(png_get_libpng_ver(nullptr), PNG_LIBPNG_VER_STRING) == 0,
           std::string("libpng ") + png_get_libpng_ver(nullptr));
}

void check_parsers() {
    pugi::xml_document doc;
    // pugixml returns empty handles for missing nodes, and as_int() on those gives 0, so the chain
    // needs no null checks and a wrong tree simply fails to equal 3.
    const bool xml = doc.load_string("<clinic><patient name='Sari' stars='3'/></clinic>") &&
                     doc.child("clinic").child("patient").attribute("stars").as_int() == 3;
    report(xml, "pugixml parses XML");
    rapidjson::Document json;
    json.Parse(R"({"language":"id","stars":[1,2,3]})");
    // The parse error is tested first because member access needs a valid object.
    report(!json.HasParseError() && json["stars"].Size() == 3 && std::strcmp(json["language"].GetString(), "id") == 0,
           "RapidJSON parses JSON");
}

void check_window(SDL_Surface* text) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        report(false, std::string("SDL video: ") + SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("check", 0, 0, 320, 120, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    // The first attempt leaves the choice of driver to SDL; software drawing is the fallback when
    // that gives none.
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // Without a renderer or without text from check_font() there is no texture, so drawn stays
    // false and the check fails.
    SDL_Texture* tex = renderer && text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
    bool drawn = false;
    if (tex) {
        SDL_SetRenderDrawColor(renderer, 255, 250, 235, 255);
        SDL_RenderClear(renderer);
        SDL_Rect dst{10, 30, text->w, text->h};
        drawn = SDL_RenderCopy(renderer, tex, nullptr, &dst) == 0;
        SDL_RenderPresent(renderer);
    }
    // Zeroed so that name is null when no renderer exists, which the message below relies on.
    SDL_RendererInfo info{};
    if (renderer) SDL_GetRendererInfo(renderer, &info);
    report(drawn, std::string("SDL draws the text in the canvas (") + (info.name ? info.name : "no renderer") + ")");
}

}  // namespace

int main() {
    const bool browser = in_browser();
    // Flag 0 starts no subsystem; audio and video are started by the checks that need them, so
    // this also works under node.
    if (SDL_Init(0) != 0) report(false, SDL_GetError());
    check_shaping();
    SDL_Surface* text = check_font();
    check_ogg();
    check_images();
    check_zip();
    check_deflate();
    check_parsers();
    if (browser) {
        check_audio_device();
        check_window(text);
    } else {
        std::printf("skip audio device and window (node has neither)\n");
    }
    // Taken after the last check, since each report() may still raise the count.
    const char* verdict = failures == 0 ? "CHECK PASSED" : "CHECK FAILED";
    std::printf("%s\n", verdict);
    // The title and the data-check attribute are set only here, so their presence also tells that
    // the run has finished.
    EM_ASM(
        {
            if (typeof document != 'undefined') {
                document.title = UTF8ToString($0);
                document.body.setAttribute('data-check', UTF8ToString($0));
            }
        },
        verdict);
    return failures == 0 ? 0 : 1;
}
