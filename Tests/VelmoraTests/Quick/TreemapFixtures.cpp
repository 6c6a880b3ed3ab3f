// The storage-map fixtures of the QML tests.
#include "TreemapFixtures.hpp"

#include <memory>

#include <QCoreApplication>
#include <QQmlEngine>

#include "Features/StorageMap/TreemapLayoutValue.hpp"
#include "StorageMap/TreemapLayoutResult.hpp"

namespace velmora::test {

// Builds the node and, through recursion, its whole subtree. Missing keys fall back to empty text,
// zero or false, except for files, which defaults to 1.
DirectoryNode TreemapFixtures::node(const QVariantMap& description) {
    DirectoryNode node;
    node.path = description.value(QStringLiteral("path")).toString().toStdString();
    const QString name = description.value(QStringLiteral("name")).toString();
    // The path "/home/u/a.iso" gives "a.iso". Without a slash rfind() gives npos, which plus 1
    // wraps to 0, so the whole path becomes the name.
    node.name = name.isEmpty() ? node.path.substr(node.path.rfind('/') + 1) : name.toStdString();
    node.allocSize = description.value(QStringLiteral("size")).toLongLong();
    node.fileCount = description.value(QStringLiteral("files"), 1).toLongLong();
    node.isAggregateRemainder = description.value(QStringLiteral("remainder")).toBool();
    node.remainderCount = description.value(QStringLiteral("count")).toLongLong();
    const QString category = description.value(QStringLiteral("category")).toString();
    if (!category.isEmpty()) node.dominantCategory = Categories::fromRaw(category.toStdString());
    const QVariantList children = description.value(QStringLiteral("children")).toList();
    // An explicit dir wins over the default, so a folder without children can be described too.
    node.isDirectory = description.value(QStringLiteral("dir"), !children.isEmpty()).toBool();
    std::int64_t sum = 0;
    for (const QVariant& child : children) {
        node.children.push_back(TreemapFixtures::node(child.toMap()));
        sum += node.children.back().allocSize;
    }
    // Children of 3 and 4 bytes make a folder of 7. A given size is kept even if it differs from
    // the sum, and a size of 0 counts as given.
    if (!description.contains(QStringLiteral("size"))) node.allocSize = sum;
    return node;
}

QVariant TreemapFixtures::layout(const QVariantMap& tree, double width, double height) const {
    auto root = std::make_shared<const DirectoryNode>(node(tree));
    return QVariant::fromValue(TreemapLayoutValue(std::make_shared<const TreemapLayoutResult>(
        TreemapLayoutResult::make(std::move(root), {width, height}))));
}

}  // namespace velmora::test

namespace {

void registerTreemapFixtures() {
    // The QML engine owns the object that the callback returns, so nothing here deletes it.
    qmlRegisterSingletonType<velmora::test::TreemapFixtures>(
        "VelmoraFakes", 1, 0, "TreemapFixtures",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new velmora::test::TreemapFixtures; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(registerTreemapFixtures)
