// Describes a drawing and renders it to a PNG: what a program that links librurozu sees.
#include <rurozu/rurozu.h>

#include <cstdio>
#include <map>
#include <string>

int main(int argc, char** argv) {
    // Exactly two arguments are taken; any other count prints the usage and exits with 2, apart
    // from the 1 of a failed open or render.
    if (argc != 3) {
        std::fprintf(stderr, "usage: consumer DRAWING OUT.png\n");
        return 2;
    }
    // Opening reports failure through the returned Result instead of throwing, while render below
    // throws rurozu::Error, hence the try.
    const rurozu::Result<rurozu::Document> opened = rurozu::Document::try_open(argv[1]);
    if (!opened) {
        std::fprintf(stderr, "consumer: %s\n", opened.error().what());
        return 1;
    }
    const rurozu::Document& doc = opened.value();
    const rurozu::Header header = doc.header();
    std::printf("%s, %d\n", std::string(rurozu::format_name(header.format)).c_str(),
                header.version);

    // The map keeps the type names sorted, so the counts print in name order, one line per type
    // present.
    std::map<std::string_view, int> counts;
    for (const rurozu::Entity& e : doc.entities())
        ++counts[rurozu::type_name(e)];
    for (const auto& [type, n] : counts)
        std::printf("%s: %d\n", std::string(type).c_str(), n);

    try {
        doc.render(argv[2], {.width = 800, .height = 600});
    } catch (const rurozu::Error& e) {
        std::fprintf(stderr, "consumer: %s\n", e.what());
        return 1;
    }
    return 0;
}
