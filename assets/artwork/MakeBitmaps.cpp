// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the widget's ten pictures as bitmap files into the folder given.

#include "BmpFile.h"
#include "Painters.h"
#include "SkinTables.h"
#include "SwatchTables.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT-FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);

        std::vector<std::pair<std::string, Picture>> pictures;
        for (int i = 0; i < SkinCount; ++i)
            pictures.emplace_back("skin" + std::to_string(i) + ".bmp", PaintSkin(i));
        for (int i = 0; i < SwatchCount; ++i)
            pictures.emplace_back("swatch" + std::to_string(i) + ".bmp", PaintSwatch(i));
        pictures.emplace_back("arrow-up.bmp", PaintArrow(ArrowDirection::Up));
        pictures.emplace_back("arrow-down.bmp", PaintArrow(ArrowDirection::Down));
        pictures.emplace_back("arrow-up-pressed.bmp", PaintPressedArrow(ArrowDirection::Up));
        pictures.emplace_back("arrow-down-pressed.bmp", PaintPressedArrow(ArrowDirection::Down));

        for (const auto& [name, picture] : pictures)
            WriteFile(folder / name, EncodeBmp(picture));
    } catch (const std::exception& error) {
        std::cerr << argv[0] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
