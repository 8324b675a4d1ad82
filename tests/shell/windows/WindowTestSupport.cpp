#include "tests/shell/windows/WindowTestSupport.h"

#include "shell/DefaultRecords.h"

namespace tarvo::testing {

namespace {
// One application object for every window test.
class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "shell_window_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);
}  // namespace

void click(const QObject& root, const QString& name) {
    auto* button = named<QAbstractButton>(root, name);
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isEnabled()) << name.toStdString() << " is disabled";
    button->click();
}

WindowTest::WindowTest()
    : paths{folder.path(), folder / "config"}, context(std::make_unique<AppContext>(paths)) {
    // The test is one user of the store, so windows closing do not close it under it.
    EXPECT_TRUE(context->openStore().ok());
    for (const Category& category : DefaultRecords::categories())
        EXPECT_TRUE(store().categories().insert(category).ok());
}

WindowTest::~WindowTest() {
    QApplication::processEvents();
    context.reset();
}

Event WindowTest::addEvent(const std::string& name, std::int32_t category, std::int32_t date,
                           std::int32_t boards) {
    Event event;
    event.name = name;
    event.category = category;
    event.date = date;
    event.boards = boards;
    auto stored = store().events().insert(event);
    EXPECT_TRUE(stored.ok());
    return stored.ok() ? stored.value() : event;
}

}  // namespace tarvo::testing
