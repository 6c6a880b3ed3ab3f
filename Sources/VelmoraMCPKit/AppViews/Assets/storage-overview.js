/* storage-overview.js */
