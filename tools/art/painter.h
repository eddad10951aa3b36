#pragma once

// The pictures the game loads, and the painters that make them. Every painter appends its pictures
// to the list under the file names the game opens, relative to the game folder.

#include "canvas.h"

#include <string>
#include <vector>

namespace kelvara::art {

enum class FileKind { png, jpeg, bmp };

struct Picture {
    std::string path;  // relative to the game folder, e.g. "res/rod0.png"
    FileKind kind;
    Surface surface;
};
using PictureList = std::vector<Picture>;

void add_png(PictureList& out, std::string name, Surface surface);  // into res/

// One painter per subject.
void paint_rods(PictureList& out);      // rod0..15, reel0..3, lefthand0..3
void paint_fish(PictureList& out);      // the catch pictures of the fish
void paint_junk(PictureList& out);      // turban shell, banana peel, boot, scrubbing brush
void paint_tackle(PictureList& out);    // hooks, split shot, baits
void paint_splashes(PictureList& out);  // wave0..11
void paint_overlays(PictureList& out);  // evening, midnight, midnight_lighton
void paint_scenes(PictureList& out);    // background/*
void paint_status(PictureList& out);    // depth panels, digit strip, hit and help pictures, lamps
void paint_records(PictureList& out);   // catch screen and cooler view pictures
void paint_icons(PictureList& out);     // the window icon and the desktop icon sizes

// The harbour scene painted without its file, for the contact sheet's composed frames.
Surface paint_harbour_scene();

// Writers. PNG keeps the alpha; JPEG and BMP are opaque.
bool write_png(const Surface& surface, const std::string& path);
bool write_jpeg(const Surface& surface, const std::string& path);
bool write_bmp(const Surface& surface, const std::string& path);

// Every picture on one labelled page.
bool write_contact_sheet(const PictureList& pictures, const std::string& path);

}  // namespace kelvara::art
