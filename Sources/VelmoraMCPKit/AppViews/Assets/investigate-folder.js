// The folder investigation view (investigate_folder): why one folder is its
// size, with its largest children, file-type and age profiles and the
// reclaimable parts with their tiers.
"use strict";
(function () {
  const FAMILY = {
    video: "#F2557A",
    images: "#2DD4BF",
    archives: "#F5A524",
    diskImages: "#7C9BFF",
    codeBuild: "#AC4BFF",
    databases: "#3FA9FF",
  };
  const AGE = {
    last7Days: "#AC4BFF",
    last30Days: "#8656FF",
    last6Months: "#4F7BFF",
    lastYear: "#3F93FF",
    undated: "rgba(127,127,140,.35)",
  };
  const OTHER = "#5B6172";
  const TIERS = ["auto", "confirm", "destructive"];
  const list = (v) => (Array.isArray(v) ? v : []);
  const obj = (v) => (v && typeof v === "object" && !Array.isArray(v) ? v : {});

  function leadLine(d) {
    let lead = typeof d.headline === "string" ? d.headline : "";
    const sig = obj(d.signature);
    if (typeof sig.purpose === "string" && sig.purpose) {
      let text = sig.purpose;
      const cut = text.indexOf(". ");
      if (cut >= 0) text = text.slice(0, cut);
      if (text.endsWith(".")) text = text.slice(0, -1);
      const owner = typeof sig.owner === "string" ? sig.owner : "";
      lead = owner && !text.startsWith(owner) ? owner + ": " + text : text;
    }
    return lead;
  }

  // A stacked share bar with up to four chips under it.
  function shareBar(QV, rows, label, keepOrder) {
    const { h } = QV;
    const sum = rows.reduce((acc, r) => acc + r.bytes, 0) || 1;
    const inBar = rows.filter((r) => r.bytes / sum >= 0.005);
    let chips = inBar.filter((r) => r.bytes / sum >= 0.01);
    if (!keepOrder) chips = chips.slice().sort((a, b) => b.bytes - a.bytes);
    chips = chips.slice(0, 4);
    return h(
      "div",
      null,
      h(
        "div",
        { class: "stack", role: "img", "aria-label": label },
        inBar.map((r) =>
          h("span", {
            title: r.label + ": " + QV.size(r.bytes),
            style: { width: ((r.bytes / sum) * 100).toFixed(2) + "%", background: r.colour },
          }),
        ),
      ),
      h(
        "div",
        { class: "pills" },
        chips.map((r) =>
          QV.pill("muted", [
            h("i", { class: "chip", style: { background: r.colour } }),
            r.label + " ",
            h("b", { text: Math.round((r.bytes / sum) * 100) + "%" }),
          ]),
        ),
      ),
    );
  }

  function largestInside(QV, d) {
    const { h } = QV;
    const children = list(d.children).slice(0, 6);
    if (children.length === 0) return null;
    const largest = Math.max(...children.map((c) => QV.bytesOf(c.bytes)), 1);
    const others = Number(obj(d.other_children).count) || 0;
    return h(
      "section",
      null,
      h(
        "h2",
        null,
        "Largest inside",
        others > 0 ? h("span", { class: "right", text: "+" + QV.count(others, "more item") }) : null,
      ),
      h(
        "div",
        { class: "bars" },
        children.map((c) => {
          // The name from the path's own bytes; a child's name comes in its
          // visible form already, so a path-less one is drawn as it is.
          const name = c.path ? QV.base(c.path) : String(c.name == null ? "" : c.name);
          return h(
            "div",
            { class: "brow", title: c.path ? QV.visible(c.path) : name },
            h("span", { class: "name", text: name }),
            QV.meter(QV.bytesOf(c.bytes) / largest),
            h("span", { class: "size", text: QV.size(QV.bytesOf(c.bytes)) }),
            h("span", { class: "pct", text: Math.round(Number(c.percent) || 0) + "%" }),
          );
        }),
      ),
    );
  }

  function profiles(QV, d) {
    const { h } = QV;
    const types = list(d.type_mix)
      .filter((r) => r && QV.bytesOf(r.bytes) > 0)
      .map((r) => ({ label: r.label || r.family, bytes: QV.bytesOf(r.bytes), colour: FAMILY[r.family] || OTHER }));
    const age = obj(d.age);
    const field = age.preferred;
    const profile = typeof field === "string" ? obj(age[field]) : {};
    const ages = profile.has_dates
      ? list(profile.buckets)
          .filter((b) => b && QV.bytesOf(b.bytes) > 0)
          .map((b) => ({ label: b.label || b.bucket, bytes: QV.bytesOf(b.bytes), colour: AGE[b.bucket] || OTHER }))
      : [];
    if (types.length === 0 && ages.length === 0) return null;
    return h(
      "section",
      { class: "cols" },
      h("div", null, h("h2", { text: "File types" }), types.length ? shareBar(QV, types, "File type mix", false) : null),
      h(
        "div",
        null,
        h("h2", { text: field === "added" ? "Age by date added" : "Age by date modified" }),
        ages.length ? shareBar(QV, ages, "Age", true) : null,
      ),
    );
  }

  function reclaimable(QV, d) {
    const { h } = QV;
    const r = obj(d.reclaimable);
    const total = QV.bytesOf(r.total);
    if (total > 0) {
      const byTier = obj(r.by_tier);
      return h(
        "section",
        null,
        h(
          "h2",
          null,
          "Reclaimable inside",
          h("span", {
            class: "right",
            text: QV.size(total) + ", " + Math.round(Number(r.percent_of_folder) || 0) + "%",
          }),
        ),
        h(
          "div",
          { class: "pills", style: { marginTop: "0" } },
          TIERS.filter((t) => QV.bytesOf(byTier[t]) > 0).map((t) =>
            QV.pill(t, [t + " ", h("b", { text: QV.size(QV.bytesOf(byTier[t])) })]),
          ),
        ),
        h(
          "div",
          { class: "bars", style: { marginTop: "6px" } },
          list(r.items)
            .slice(0, 4)
            .map((item) =>
              h(
                "div",
                { class: "brow three", title: QV.visible(item.path) },
                h("div", { style: { minWidth: "0" } }, h("div", { class: "name", text: QV.visible(item.title) }), QV.pathEl(item.path)),
                h("span", { class: "size", text: QV.size(QV.bytesOf(item.bytes)) }),
                h("span", { class: "end" }, QV.pill(item.safety)),
              ),
            ),
        ),
      );
    }
    const inside = d.inside_reclaimable;
    if (inside && typeof inside === "object") {
      return h(
        "section",
        null,
        h("h2", { text: "Reclaimable" }),
        h(
          "div",
          { class: "brow event" },
          h("span", null),
          h("span", { class: "name", text: "Part of " + inside.title }),
          QV.pill(inside.safety),
        ),
      );
    }
    return h(
      "section",
      null,
      h("h2", { text: "Reclaimable" }),
      h("p", {
        class: "empty",
        style: { margin: "0", padding: "0" },
        text: "Velmora marks nothing inside as reclaimable.",
      }),
    );
  }

  function render(d, QV) {
    const { h } = QV;
    const lead = leadLine(d);
    const sig = obj(d.signature);
    return h(
      "div",
      null,
      QV.top("Investigate folder", d.scan_age),
      QV.pathEl(d.path),
      h(
        "div",
        { style: { marginTop: "6px" } },
        QV.hero(QV.bytesOf(d.total), QV.count(Number(d.file_count) || 0, "file")),
      ),
      lead ? h("div", { class: "sub", text: lead }) : null,
      sig.exact && sig.if_removed
        ? h("div", { class: "sub", style: { color: "var(--fg3)", fontSize: "12px" }, text: sig.if_removed })
        : null,
      largestInside(QV, d),
      profiles(QV, d),
      reclaimable(QV, d),
      QV.footer("Facts from the scan index. Tiers come from Velmora's detectors, not a model."),
    );
  }

  window.VelmoraView = { render };
})();
