 lead 	 [Name]mid[Name]  trail 	!  
