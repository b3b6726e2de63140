// The Windows start-up, one process per case: the test writes the registry values, files and
// environment of a case, runs itself again as the child that makes the bridge, and checks what the
// stand-in VM library was given, the notices, the child's PATH and whether a VM came up.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "JNIBridge.h"
#include "Notices.h"
#include "WindowsTestSupport.h"

using namespace bvx::wintest;

namespace {

// ---- the child: makes the bridge and reports ---------------------------------------------------

std::string noticesPath;

// Opens and closes the file for each notice, so what was said is on disk even if the process ends
// abruptly. Message text gets a line end here, other text brings its own: "box:Cannot create JVM.
// return code = -1" becomes one line.
void captureNotice(bvx::NoticeKind kind, const char* text) {
    std::FILE* file = std::fopen(noticesPath.c_str(), "ab");
    if (!file) return;
    std::fprintf(file, "%s%s", kind == bvx::NoticeKind::Message ? "box:" : "out:", text);
    if (kind == bvx::NoticeKind::Message) std::fputc('\n', file);
    std::fclose(file);
}

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Leaves its results as files in `folder` for the parent to compare. The notice sink and the old
// PATH must come before the first getInstance, because that call runs the start-up, which may give
// notices and extends PATH.
int runAsChild(const std::string& folder) {
    noticesPath = folder + "\\notices";
    // With the variable set no sink is installed, so notices take their default way and the parent
    // looks for them on standard error.
    if (variable("BVX_TEST_DEFAULT_NOTICES").empty()) bvx::setNoticeSink(captureNotice);
    std::string pathBefore = variable("PATH");
    JNIBridge* bridge = JNIBridge::getInstance();
    std::string report = "path_before=" + pathBefore + "\npath_after=" + variable("PATH") + "\n";
    // Without a bridge these three keys are absent from the report; the parent then reads
    // "(missing)" and its comparisons fail, although the exit code is 0.
    if (bridge) {
        report += std::string("same=") + (JNIBridge::getInstance() == bridge ? "1" : "0") + "\n";
        report += std::string("vm=") + (bridge->getJVM() ? "1" : "0") + "\n";
        report += std::string("env=") + (bridge->getJavaEnv() ? "1" : "0") + "\n";
    }
    writeFile(folder + "\\report", report);
    // What the stand-in records after this line (a detach as the thread ends) is not the start-up's.
    if (std::FILE* record = std::fopen(variable("BVX_STANDIN_RECORD").c_str(), "ab")) {
        // The parent cuts the record at this line, so its text must match the one searched for in
        // the test.
        std::fputs("-- start-up done\n", record);
        std::fclose(record);
    }
    return 0;
}

// ---- the cases ----------------------------------------------------------------------------------

// What the Java runtime's registry key holds. The stand-in lies in the named Java home only when
// it is Present.
enum class Registry { None, Present, MissingLibrary, UnreadableHome, UnreadableVersion, LongHome };
// The two Unset values leave BVX_HOME out of the child's environment; the others pass it. Long
// names a folder that does not exist.
enum class Home { Set, PrivateRuntime, UnsetArchiveInCurrentFolder, UnsetNoArchive, Long };

const std::string kDefaultNoticeMark = "(default)";

// The cases fill this by position, so a new field belongs at the end with a default value, or each
// row has to change.
struct Case {
    const char* name;
    Registry registry;
    Home home;
    const char* memorysize;  // the option file's content; null: no file
    // Read like memorysize: null writes no file, while "" writes an empty one, which already
    // switches the debug options on.
    const char* debugmode;
    const char* createResult;  // what the stand-in's creation returns; null: success
    bool existingVm;
    bool defaultNotices;  // no captured notices: they must reach standard error
    // Expected. In texts, {H} stands for the home directory, {J} for the Java home.
    std::vector<std::string> options;  // empty: the VM is not created
    // Captured notices carry the "box:" or "out:" prefix and end in "\n"; default ones have no
    // prefix and end in "\r\n".
    std::string notices;
    std::string pathAdded;  // what PATH gains after the host's value
    // Whether the bridge has both a VM and an environment pointer at the end.
    bool vm;
    bool hostPathUnset = false;  // the host's process has no PATH
};

const std::string kCannotLoad = "Cannot create JVM. return code = -1";
const std::string kCannotCreate = "Cannot create JVM. return code = -6";
// The leading semicolon joins the folders to the host's PATH; the case without a host PATH cuts it
// off with substr(1).
const std::string kJavaDirs = ";{J}\\bin;{J}\\bin\\client;{J}\\bin\\server";
const std::string kClassPath = "-Djava.class.path={H}/Kalvador.jar;{H}/Varq.jar";
const std::string kLibraryPath = "-Djava.library.path={H}";
const std::string kJdwp = "-Xrunjdwp:transport=dt_socket,server=y,suspend=n,address=5858";
// 3011 characters with the prefix; the case expects all of them to reach the VM uncut.
const std::string kLongOption = "-Dbvx.long=" + std::string(3000, 'x');
// Case keeps a bare pointer to the file's content, so this text must outlive the list of cases; a
// temporary would leave the pointer dangling.
const std::string kLongOptionFile = kLongOption + "\n";

// gtest names a failing case by its name, not its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Rows follow the field order of Case. Without option files the VM gets the two path options and
// -Xmx80m. Of jvm_option.memorysize the first line counts, without its line end:
// "-Xmx512m\r\n-Xmx1g\n" gives -Xmx512m, and an empty first line leaves -Xmx80m. A debugmode file
// adds four options, the first of them its own first line, or -Xgcinc when it is empty. PATH gains
// the Java folders even when no library lies in them, but nothing when the registry yields no
// version.
std::vector<Case> cases() {
    return {
        {"registry", Registry::Present, Home::Set, nullptr, nullptr, nullptr, false, false,
         {kClassPath, kLibraryPath, "-Xmx80m"}, "", kJavaDirs, true},
        // The private runtime wins; the registry would name a folder without a VM library.
        {"private_runtime", Registry::MissingLibrary, Home::PrivateRuntime, nullptr, nullptr, nullptr, false, false,
         {kClassPath, kLibraryPath, "-Xmx80m"}, "", ";{H}\\..\\_jvm\\bin;{H}\\..\\_jvm\\bin\\client;{H}\\..\\_jvm\\bin\\server",
         true},
        {"no_registry", Registry::None, Home::Set, nullptr, nullptr, nullptr, false, false, {}, "box:" + kCannotLoad + "\n",
         "", false},
        {"missing_library", Registry::MissingLibrary, Home::Set, nullptr, nullptr, nullptr, false, false, {},
         "box:" + kCannotLoad + "\n", kJavaDirs, false},
        {"unreadable_version", Registry::UnreadableVersion, Home::Set, nullptr, nullptr, nullptr, false, false, {},
         "box:" + kCannotLoad + "\n", "", false},
        {"registry_home_very_long", Registry::LongHome, Home::Set, nullptr, nullptr, nullptr, false, false, {},
         "box:" + kCannotLoad + "\n", kJavaDirs, false},
        {"host_path_unset", Registry::Present, Home::Set, nullptr, nullptr, nullptr, false, false,
         {kClassPath, kLibraryPath, "-Xmx80m"}, "", kJavaDirs.substr(1), true, true},
        {"unreadable_home", Registry::UnreadableHome, Home::Set, nullptr, nullptr, nullptr, false, false, {},
         "box:" + kCannotLoad + "\n", ";BADREAD\\bin;BADREAD\\bin\\client;BADREAD\\bin\\server", false},
        {"creation_fails", Registry::Present, Home::Set, nullptr, nullptr, "-6", false, false,
         {kClassPath, kLibraryPath, "-Xmx80m"}, "box:" + kCannotCreate + "\n", kJavaDirs, false},
        {"creation_fails_default_notice", Registry::Present, Home::Set, nullptr, nullptr, "-6", false, true,
         {kClassPath, kLibraryPath, "-Xmx80m"}, kCannotCreate + "\r\n", kJavaDirs, false},
        {"memorysize_crlf", Registry::Present, Home::Set, "-Xmx512m\r\n-Xmx1g\n", nullptr, nullptr, false, false,
         {kClassPath, kLibraryPath, "-Xmx512m"}, "", kJavaDirs, true},
        {"memorysize_empty", Registry::Present, Home::Set, "", nullptr, nullptr, false, false,
         {kClassPath, kLibraryPath, "-Xmx80m"}, "", kJavaDirs, true},
        {"memorysize_empty_first_line", Registry::Present, Home::Set, "\r\n-Xmx300m\n", nullptr, nullptr, false, false,
         {kClassPath, kLibraryPath, "-Xmx80m"}, "", kJavaDirs, true},
        {"memorysize_very_long", Registry::Present, Home::Set, kLongOptionFile.c_str(), nullptr, nullptr, false,
         false, {kClassPath, kLibraryPath, kLongOption}, "", kJavaDirs, true},
        {"debugmode_empty", Registry::Present, Home::Set, nullptr, "", nullptr, false, false,
         {kClassPath, kLibraryPath, "-Xmx80m", "-Xgcinc", kJdwp, "-Xcheck:jni", "-verbose:jni,gc"}, "", kJavaDirs,
         true},
        {"debugmode_and_memorysize", Registry::Present, Home::Set, "-Xmx256m", "-Xint\r\nignored\n", nullptr, false,
         false, {kClassPath, kLibraryPath, "-Xmx256m", "-Xint", kJdwp, "-Xcheck:jni", "-verbose:jni,gc"}, "",
         kJavaDirs, true},
        // Without BVX_HOME: the archives' folder from the search path, option files from the current one.
        {"home_unset", Registry::Present, Home::UnsetArchiveInCurrentFolder, "-Xmx128m\n", nullptr, nullptr, false,
         false, {kClassPath, kLibraryPath, "-Xmx128m"}, "", kJavaDirs, true},
        {"home_unset_no_archive", Registry::Present, Home::UnsetNoArchive, nullptr, nullptr, nullptr, false, false,
         {"-Djava.class.path=", "-Djava.library.path=", "-Xmx80m"}, "", kJavaDirs, true},
        {"home_very_long", Registry::Present, Home::Long, nullptr, nullptr, nullptr, false, false,
         {kClassPath, kLibraryPath, "-Xmx80m"}, "", kJavaDirs, true},
        // A VM that the process holds already is joined: no option file is read, nothing is created.
        {"joined", Registry::Present, Home::Set, "-Xmx512m", "", nullptr, true, false, {}, "", kJavaDirs, true},
    };
}

// Each search starts again at the front, so the loops end only if the inserted path does not
// itself contain the marker. With "BADREAD" for {J}, ";{J}\bin" becomes ";BADREAD\bin".
std::string replaced(std::string text, const std::string& home, const std::string& java) {
    for (size_t at; (at = text.find("{H}")) != std::string::npos;) text.replace(at, 3, home);
    for (size_t at; (at = text.find("{J}")) != std::string::npos;) text.replace(at, 3, java);
    return text;
}

// Finds the value of a key that stands at the start of a line. In "path_before=a\npath_after=b\n"
// the key path_after is found behind the line end at 13, so its line starts at 14 and its value at
// 25, up to the line end at 26.
std::string reportValue(const std::string& report, const std::string& key) {
    size_t at = report.find("\n" + key + "=");
    // The first line has no line end before it, so it is tested on its own.
    if (report.rfind(key + "=", 0) == 0) at = 0;
    else if (at == std::string::npos) return "(missing)";
    else at += 1;
    at += key.size() + 1;
    // If no line end follows, the count becomes huge and substr stops at the end of the report.
    return report.substr(at, report.find('\n', at) - at);
}

class WindowsStartup : public ::testing::TestWithParam<Case> {
protected:
    // Clears the keys once more after the last case, for one that an exception ended before its
    // own clean-up.
    static void TearDownTestSuite() { removeJavaKeys(); }
};

TEST_P(WindowsStartup, GivesTheStandInTheOptionsAndSaysWhatFailed) {
    const Case& c = GetParam();
    // The case name serves as folder name, so two cases must not share one.
    const std::string root = windowsPath(BVX_TEST_SCRATCH) + "\\" + c.name;
    const std::string standIn = windowsPath(BVX_STANDIN_JVM);
    removeTree(root);
    // The registry is shared by the whole machine: keys left by an earlier case would be found by
    // this one, and two cases cannot run at the same time.
    removeJavaKeys();

    std::string java = root + "\\java";
    std::string home = root + "\\home";
    std::string current = root + "\\current";
    makeDirectories(java + "\\bin");
    makeDirectories(current);
    // For the other registry values the Java home has an empty bin folder or does not exist, so
    // the start-up finds no library through it.
    if (c.registry == Registry::Present) {
        makeDirectories(java + "\\bin\\server");
        copyFile(standIn, java + "\\bin\\server\\jvm.dll");
    }
    if (c.registry == Registry::LongHome) {
        // Replaces the folder made above by a path of at least 600 characters that does not exist;
        // the registry and the expected PATH both use it.
        java = "C:\\bvx-missing-java";
        while (java.size() < 600) java += "\\a-folder-that-does-not-exist";
    }
    if (c.registry != Registry::None) {
        // A number stands where the start-up expects text. This case expects the load to fail with
        // PATH unchanged.
        if (c.registry == Registry::UnreadableVersion)
            setRegistryNumber(kJavaKey, "CurrentVersion", 18);
        else
            setRegistryText(kJavaKey, "CurrentVersion", "1.8");
        // Here the version is readable but the home is a number; the case expects "BADREAD" in
        // PATH in place of the home.
        if (c.registry == Registry::UnreadableHome)
            setRegistryNumber(std::string(kJavaKey) + "\\1.8", "JavaHome", 18);
        else
            setRegistryText(std::string(kJavaKey) + "\\1.8", "JavaHome", java);
    }
    if (c.registry == Registry::UnreadableHome) java = "BADREAD";

    std::vector<std::pair<std::string, std::string>> environment{
        {"BVX_STANDIN_RECORD", root + "\\record"}};
    // Where the option files go: the folder that BVX_HOME names, or the current folder when it is
    // unset or too long to create.
    std::string optionFolder = current;
    switch (c.home) {
    case Home::Set:
        optionFolder = home;
        break;
    case Home::PrivateRuntime:
        home = root + "\\install\\app";
        optionFolder = home;
        makeDirectories(root + "\\install\\_jvm\\bin\\client");
        copyFile(standIn, root + "\\install\\_jvm\\bin\\client\\jvm.dll");
        break;
    case Home::UnsetArchiveInCurrentFolder:
        // BVX_HOME is not passed in this case; the assignment makes {H} in the expected options
        // stand for the current folder, where the archive lies.
        home = current;
        writeFile(current + "\\Varq.jar", "");
        break;
    case Home::UnsetNoArchive:
        break;
    case Home::Long:
        // At least 1200 characters, far beyond MAX_PATH, so the folder is not made; the start-up
        // is still expected to pass the path on whole.
        home = "C:\\bvx-missing";
        while (home.size() < 1200) home += "\\a-folder-that-does-not-exist";
        break;
    }
    // Must come before the option files are written, because writeFile does not create folders.
    if (c.home != Home::Long) makeDirectories(optionFolder);
    if (c.home != Home::UnsetArchiveInCurrentFolder && c.home != Home::UnsetNoArchive)
        environment.push_back({"BVX_HOME", home});
    // The test is for null and not for empty text, so "" still makes an empty file.
    if (c.memorysize) writeFile(optionFolder + "\\jvm_option.memorysize", c.memorysize);
    if (c.debugmode) writeFile(optionFolder + "\\jvm_option.debugmode", c.debugmode);
    if (c.createResult) environment.push_back({"BVX_STANDIN_CREATE_RESULT", c.createResult});
    if (c.existingVm) {
        environment.push_back({"BVX_STANDIN_EXISTING", "1"});
        environment.push_back({"BVX_TEST_PRELOAD_VM", standIn});
    }
    if (c.defaultNotices) environment.push_back({"BVX_TEST_DEFAULT_NOTICES", "1"});

    // Values that this process inherited must not leak into a case that does not set them. What
    // the case does set is in `environment` and is added after the removal.
    std::vector<std::string> removed{"BVX_HOME", "BVX_STANDIN_CREATE_RESULT", "BVX_STANDIN_EXISTING"};
    // The child then reports an empty path_before, so the expected PATH starts with the first Java
    // folder and no semicolon.
    if (c.hostPathUnset) removed.push_back("PATH");
    // The arguments match what main tests for. The quotes keep a root with spaces in one piece,
    // and the current folder becomes the child's working directory, which matters to the cases
    // without BVX_HOME.
    ChildResult child = runChild("--child \"" + root + "\"", current, removed, environment, 60000);
    removeJavaKeys();
    // Stops here because a child that was killed or did not start may have left its files
    // incomplete or unwritten.
    ASSERT_TRUE(child.finished) << "the child did not finish within its deadline";
    EXPECT_EQ(child.exitCode, 0u) << child.standardError;

    std::string expectedRecord = "JNI_GetCreatedJavaVMs room=2\n";
    if (c.existingVm) expectedRecord += "AttachCurrentThread args=null\n";
    if (!c.options.empty()) {
        expectedRecord += "JNI_CreateJavaVM version=0x00010004\nignoreUnrecognized=1\nnOptions=" +
                          std::to_string(c.options.size()) + "\n";
        for (const std::string& option : c.options) expectedRecord += "option=" + replaced(option, home, java) + "\n";
    }
    if (c.options.empty() && !c.existingVm) expectedRecord = "";  // no VM library was found: nothing reached it
    std::string record = readFile(root + "\\record");
    // When no library was loaded the record holds just the child's marker line, so the part before
    // it is empty, as expected.
    EXPECT_EQ(record.substr(0, record.find("-- start-up done\n")), expectedRecord);

    std::string notices = c.defaultNotices ? child.standardError : readFile(root + "\\notices");
    EXPECT_EQ(notices, c.notices);
    if (c.defaultNotices) {
        // A missing file reads as empty, so this shows that no notice went to the captured file.
        EXPECT_EQ(readFile(root + "\\notices"), "");
    }

    std::string report = readFile(root + "\\report");
    // With a host PATH of "C:\w" and the Java home "Z:\j", the child must end with
    // "C:\w;Z:\j\bin;Z:\j\bin\client;Z:\j\bin\server". The host's own part has to stay in front
    // and unchanged.
    EXPECT_EQ(reportValue(report, "path_after"), reportValue(report, "path_before") + replaced(c.pathAdded, home, java));
    EXPECT_EQ(reportValue(report, "same"), "1");
    EXPECT_EQ(reportValue(report, "vm"), c.vm ? "1" : "0");
    EXPECT_EQ(reportValue(report, "env"), c.vm ? "1" : "0");
}

// The case name becomes part of the test name, which GoogleTest limits to letters, digits and
// underscores and requires to be unique.
INSTANTIATE_TEST_SUITE_P(Cases, WindowsStartup, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

// The child branch comes before GoogleTest starts, so a child makes one bridge and returns instead
// of running the tests and starting children of its own.
int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--child") {
        // A process that already holds a VM library (and, through the stand-in, a VM).
        if (const char* preload = std::getenv("BVX_TEST_PRELOAD_VM")) LoadLibraryA(preload);
        return runAsChild(argv[2]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
