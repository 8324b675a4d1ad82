#include "data/ConfigTable.h"

#include "data/ChangeNotifier.h"
#include "data/TableSupport.h"
#include "data/Transaction.h"

namespace tarvo {

namespace {

constexpr DataFile kFile = DataFile::Config;

template <typename Binder>
void bindConfig(Binder& s, const Config& c) {
    s.bind(1, c.id).bind(2, c.nsNumber).bind(3, c.travelHead1).bind(4, c.travellHead2);
    s.bind(5, int{c.cardBacks}).bind(6, c.showCards).bind(7, c.serialPort).bind(8, c.cardType);
    s.bind(9, c.repHeader).bind(10, c.repFoot1).bind(11, c.repFoot2).bind(12, c.repFoot3);
    s.bind(13, c.repFoot4).bind(14, c.traveller).bind(15, c.handRecord).bind(16, c.outputType);
    s.bind(17, c.randomNo1).bind(18, c.randomNo2).bind(19, int{c.autoForward});
    s.bind(20, int{c.smartSuitDisplay});
    s.bind(21, c.labelPageHeight.scaled()).bind(22, c.labelPageWidth.scaled());
    s.bind(23, c.labelLeftMargin.scaled()).bind(24, c.labelTopMargin.scaled());
    s.bind(25, c.labelHeight.scaled()).bind(26, c.labelWidth.scaled());
    s.bind(27, int{c.labelFont});
}

template <typename Reader>
Config readConfig(const Reader& s) {
    auto i32 = [&](int column) { return static_cast<std::int32_t>(s.integer(column)); };
    auto u8 = [&](int column) { return static_cast<std::uint8_t>(s.integer(column)); };
    auto dec = [&](int column) { return Decimal(s.integer(column), 2); };
    Config c;
    c.id = i32(0);
    c.nsNumber = s.text(1);
    c.travelHead1 = s.text(2);
    c.travellHead2 = s.text(3);
    c.cardBacks = u8(4);
    c.showCards = s.text(5);
    c.serialPort = i32(6);
    c.cardType = s.text(7);
    c.repHeader = s.text(8);
    c.repFoot1 = s.text(9);
    c.repFoot2 = s.text(10);
    c.repFoot3 = s.text(11);
    c.repFoot4 = s.text(12);
    c.traveller = s.text(13);
    c.handRecord = s.text(14);
    c.outputType = s.text(15);
    c.randomNo1 = i32(16);
    c.randomNo2 = i32(17);
    c.autoForward = u8(18);
    c.smartSuitDisplay = u8(19);
    c.labelPageHeight = dec(20);
    c.labelPageWidth = dec(21);
    c.labelLeftMargin = dec(22);
    c.labelTopMargin = dec(23);
    c.labelHeight = dec(24);
    c.labelWidth = dec(25);
    c.labelFont = u8(26);
    return c;
}

}  // namespace

std::optional<Config> ConfigTable::fetch() const {
    return queryOne<Config>(db_, selectSql(kFile) + " WHERE id = 1", nullptr, readConfig<Statement>);
}

Result<Config> ConfigTable::fetchOrCreate() {
    if (auto existing = fetch())
        return *existing;
    Config blank;
    blank.id = 1;
    auto created = guarded<Config>(kFile, [&] {
        auto statement = db_.prepare(insertSql(kFile));
        bindConfig(*statement, blank);
        statement->execute();
        return blank;
    });
    if (created)
        notifier_.notify(kFile);
    return created;
}

Status ConfigTable::update(const Config& config) {
    auto status = updateOne(db_, kFile, "id = ?28", [&](Statement& s) {
        bindConfig(s, config);
        s.bind(28, config.id);
    });
    if (status)
        notifier_.notify(kFile);
    return status;
}

Result<Config> ConfigTable::update(const Config& before, const Config& after) {
    return updateChanged<Config>(
        db_, kFile, before, after, [&] { return fetch(); },
        [](ValueCollector& c, const Config& x) { bindConfig(c, x); },
        [](const ValueReader& r) { return readConfig(r); },
        [&](const Config& merged) { return update(merged); });
}

Result<Config> ConfigTable::updateFields(const std::function<void(Config&)>& change) {
    try {
        Transaction transaction(db_);
        auto current = fetchOrCreate();
        if (!current)
            return current.error();
        Config config = current.value();
        change(config);
        config.id = current.value().id;
        if (config != current.value()) {
            if (auto written = update(config); !written)
                return written.error();
        }
        if (auto committed = transaction.commit(); !committed)
            return committed.error();
        return config;
    } catch (const StoreException& e) {
        return toFileError(kFile, e);
    }
}

std::int64_t ConfigTable::count() const {
    return countRows(db_, kFile);
}

}  // namespace tarvo
