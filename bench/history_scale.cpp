// How loading and saving the history grows with the length of the lists.
// Three lists of N entries of about 40 bytes each; every figure is the median
// of repeated runs. Usage: history_scale [folder]   (default: the temp folder)
#include "classlib/Strings.h"
#include "xml/Cxmldoc.h"
#include "xmlkit/Xml.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const kTags[3] = {"filename", "params", "workingdir"};

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Entries like "C:\Program Files\Tools\program00012345.exe": 40 bytes, with
// an ampersand now and then so the references are exercised too.
std::string Entry(int list, int i) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "C:\\Program Files\\Tool%c\\prog%c%09d.exe", "FPW"[list],
                  i % 16 == 0 ? '&' : 'r', i);
    return buffer;
}

// What the program does when its window is built: read the file and fill the lists.
struct Loaded {
    std::unique_ptr<CXmlDoc> doc;
    std::unique_ptr<CXmlNode> history;
    std::unique_ptr<CXmlNode> nodes[3];
    TStringList lists[3];
};

std::unique_ptr<Loaded> Load(const std::string& file) {
    auto loaded = std::make_unique<Loaded>();
    loaded->doc = std::make_unique<CXmlDoc>(file);
    loaded->history.reset(loaded->doc->GetChild("history"));
    for (int i = 0; i < 3; ++i) {
        loaded->nodes[i].reset(loaded->history->GetChild(kTags[i]));
        loaded->lists[i].SetTextStr(loaded->nodes[i]->GetText());
    }
    return loaded;
}

// What it does when the window goes: write the lists and save the file.
void Save(Loaded& loaded) {
    for (int i = 0; i < 3; ++i)
        loaded.nodes[i]->SetText(loaded.lists[i].GetTextStr());
    loaded.doc->Save();
}

void WriteHistory(const std::string& file, int entries) {
    std::remove(file.c_str());
    CXmlDoc doc(file, "tvr");
    std::unique_ptr<CXmlNode> history(doc.GetChild("history"));
    for (int list = 0; list < 3; ++list) {
        TStringList items;
        for (int i = 0; i < entries; ++i)
            items.Add(Entry(list, i));
        std::unique_ptr<CXmlNode> node(history->GetChild(kTags[list]));
        node->SetText(items.GetTextStr());
    }
    doc.Save();
}

struct Row {
    int entries;
    int runs;
    double load;
    double save;
    double both;
    double text; // the part of save that builds the file text, without the file
};

Row Measure(const std::string& file, int entries, int runs) {
    WriteHistory(file, entries);
    std::vector<double> load, save, both, text;
    for (int run = 0; run < runs; ++run) {
        Clock::time_point start = Clock::now();
        auto loaded = Load(file);
        load.push_back(MillisecondsSince(start));
        if (loaded->lists[0].Count() != entries) {
            std::fprintf(stderr, "lost entries: %d of %d\n", loaded->lists[0].Count(), entries);
            std::exit(1);
        }
        start = Clock::now();
        Save(*loaded);
        save.push_back(MillisecondsSince(start));

        start = Clock::now();
        const size_t bytes = loaded->doc->Node->GetXml().size();
        text.push_back(MillisecondsSince(start));
        if (bytes == 0)
            std::exit(1);

        start = Clock::now();
        auto again = Load(file);
        Save(*again);
        both.push_back(MillisecondsSince(start));
    }
    return Row{entries, runs, Median(load), Median(save), Median(both), Median(text)};
}

} // namespace

int main(int argc, char** argv) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = argc > 1 ? argv[1] : (tmp ? tmp : "/tmp");
    const std::string file = folder + "/history_scale_" + std::to_string(getpid()) + ".xml";

    std::vector<Row> rows;
    for (int entries : {1000, 10000, 100000})
        rows.push_back(Measure(file, entries, entries >= 100000 ? 11 : 31));
    std::remove(file.c_str());

    std::printf("entries/list  runs  load ms  save ms  load+save ms  text only ms   (medians)\n");
    for (const Row& r : rows)
        std::printf("%12d  %4d  %7.3f  %7.3f  %12.3f  %12.3f\n", r.entries, r.runs, r.load, r.save,
                    r.both, r.text);
    std::printf("ratio 100k/10k: load %.2f  save %.2f  load+save %.2f\n",
                rows[2].load / rows[1].load, rows[2].save / rows[1].save,
                rows[2].both / rows[1].both);
    return 0;
}
