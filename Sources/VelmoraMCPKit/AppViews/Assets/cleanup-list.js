/* cleanup-list.js */
