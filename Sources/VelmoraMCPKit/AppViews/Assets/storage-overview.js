// The storage overview view (get_storage_overview): used and free space of the
// boot volume, a bar of the five largest categories and their legend.
"use strict";
(function () {
  const WORDS = __WORDS__;
  const word = (text) => (typeof WORDS[text] === "string" ? WORDS[text] : text);
  const COLOURS = {
    Apps: "#4A7DFF",
    SystemData: "#F5A524",
    DevCache: "#AC4BFF",
    Media: "#F2557A",
    Documents: "#2DD4BF",
  };
  const OTHER = "#5B6172";
  const NOT_SCANNED = "rgba(127,127,140,.38)";

  function render(d, QV) {
    const { h } = QV;
    const boot = d.boot_volume && typeof d.boot_volume === "object" ? d.boot_volume : {};
    const total = QV.bytesOf(boot.total);
    const used = QV.bytesOf(boot.used);
    const free = QV.bytesOf(boot.available);
    const reserved = QV.bytesOf(boot.reserved);
    const indexed = QV.bytesOf(d.total_indexed);
    const known = total > 0 && used > 0;
    // df's used share: the bar spans what a user can have (used and free);
    // the administrator's reserve is neither.
    const freePercent =
      typeof boot.used_percent === "number" && isFinite(boot.used_percent)
        ? 100 - boot.used_percent
        : QV.pct(free, used + free);

    const categories = (Array.isArray(d.categories) ? d.categories : [])
      .filter((c) => c && QV.bytesOf(c.bytes) > 0)
      .sort((a, b) => QV.bytesOf(b.bytes) - QV.bytesOf(a.bytes));
    const shown = categories.slice(0, 5);
    const rest = categories.slice(5).reduce((sum, c) => sum + QV.bytesOf(c.bytes), 0);
    const scale = known ? used + free : Math.max(indexed, 1);

    const segments = shown.map((c) => ({
      label: c.display_name || c.category,
      bytes: QV.bytesOf(c.bytes),
      colour: COLOURS[c.category] || OTHER,
    }));
    if (rest > 0) segments.push({ label: "Other categories", bytes: rest, colour: OTHER });
    if (known && used > indexed) segments.push({ label: "Not in this scan", bytes: used - indexed, colour: NOT_SCANNED });

    const bar = h(
      "div",
      { class: "stack", role: "img", "aria-label": "Disk use by category" },
      segments.map((seg) =>
        h("span", {
          title: seg.label + ": " + QV.size(seg.bytes),
          style: { width: ((seg.bytes / scale) * 100).toFixed(2) + "%", background: seg.colour },
        }),
      ),
    );

    const legend = h(
      "div",
      { class: "legend" },
      shown.map((c) =>
        h(
          "div",
          { class: "lrow" },
          h("i", { class: "dot", style: { background: COLOURS[c.category] || OTHER } }),
          h("span", { class: "name", text: c.display_name || c.category }),
          h("span", { class: "size", text: QV.size(QV.bytesOf(c.bytes)) }),
          h("span", { class: "pct", text: Math.round(Number(c.percent) || 0) + "%" }),
        ),
      ),
      known
        ? h(
            "div",
            { class: "lrow" },
            h("i", { class: "dot free" }),
            h("span", { class: "name", text: "Free" }),
            h("span", { class: "size", text: QV.size(free) }),
            h("span", { class: "pct", text: freePercent + "%" }),
          )
        : null,
    );

    const safe = QV.bytesOf(d.safe_to_reclaim);
    const caches = QV.bytesOf(d.dev_caches && typeof d.dev_caches === "object" ? d.dev_caches.total : 0);
    const pills =
      safe > 0 || caches > 0
        ? h(
            "div",
            { class: "pills" },
            safe > 0 ? QV.pill("auto", ["Safe without a prompt ", h("b", { text: QV.size(safe) })]) : null,
            caches > 0 ? QV.pill("muted", ["Developer caches ", h("b", { text: QV.size(caches) })]) : null,
          )
        : null;

    const name = typeof boot.name === "string" && boot.name ? boot.name : word("this Mac");
    return h(
      "div",
      null,
      QV.top("Storage overview", d.scan_age),
      known ? QV.hero(used, "used of " + QV.size(total)) : QV.hero(indexed, "indexed"),
      h("div", {
        class: "sub",
        text: known
          ? QV.size(free) + " free on " + name + (reserved > 0 ? ", " + QV.size(reserved) + " reserved for the administrator" : "")
          : "Boot volume size unavailable",
      }),
      h("section", null, bar, legend),
      pills,
      QV.footer(),
    );
  }

  window.VelmoraView = { render };
})();
